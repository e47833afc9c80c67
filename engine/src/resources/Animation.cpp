#include "ink/Animation.h"

namespace ink {

void Animation::setSprite(const Sprite* sprite) {
  sprite_ = sprite;
  index_ = 0;
  count_ = 0;
}

const std::string& Animation::getName() const {
  static const std::string none;
  return sprite_ ? sprite_->label : none;
}

void Animation::advance() {
  if (!sprite_ || count_ < 0 || sprite_->slowdown == 0) return;
  // Advanced before each drawing: the count is the number of frames this picture has been
  // shown, so every picture (the first too) shows for exactly `slowdown` frames.
  if (count_ >= sprite_->slowdown) {
    count_ = 0;
    index_ = (index_ + 1) % sprite_->getFrameCount();
  }
  ++count_;
}

const Frame* Animation::currentFrame() const {
  if (!sprite_ || sprite_->frames.empty()) return nullptr;
  int i = (index_ >= 0 && index_ < sprite_->getFrameCount()) ? index_ : 0;
  return &sprite_->frames[i];
}

}  // namespace ink
