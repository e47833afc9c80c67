/*
 * Loads sprites, sounds and music under labels, owns them, and passes play and stop calls on to
 * the audio backend. A load finds the file, has its content checked and stores the item only if
 * that succeeds; a refusal is logged and returned as -1. Sounds and music carry a backend handle,
 * where -1 means loaded but silent, and setAudio can later fill in such handles from the file
 * names the items keep. startUp begins with shutDown, so items loaded before it are gone, and
 * pointers to them with them.
 */
#include "ink/ResourceManager.h"

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "base/FileReader.h"
#include "base/LittleEndian.h"
#include "ink/Backend.h"
#include "ink/LogManager.h"

namespace ink {
namespace {

constexpr std::size_t kMaxAudioBytes = 64u * 1024 * 1024;

std::filesystem::path exePath() {
  char buf[4096];
  // readlink does not write a terminating zero, so one byte of the buffer is kept back for the one
  // added below. On failure the path is empty and startUp then adds no search folders.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  buf[n] = 0;
  return std::filesystem::path(buf);
}

}  // namespace

// Walks the chunks from byte 12 and returns "" at the first "data" chunk that follows an accepted
// "fmt " chunk; any other return is the reason for refusing. Other chunks are stepped over, and
// nothing after the start of the sound data is looked at.
std::string checkWav(const std::string& b) {
  if (b.size() < 12) return "too short for a WAV file";
  if (b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return "not a RIFF/WAVE file";
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string id = b.substr(at, 4);
    std::uint32_t size = le32(b, at + 4);
    std::size_t body = at + 8;
    // The loop condition guarantees body <= b.size(), so this subtraction cannot wrap, while body
    // + size could where std::size_t has 32 bits.
    if (size > b.size() - body) return "chunk '" + id + "' runs past the end of the file (truncated?)";
    if (id == "fmt ") {
      if (size < 16) return "format chunk too short";
      std::uint16_t format = le16(b, body), channels = le16(b, body + 2), bits = le16(b, body + 14);
      std::uint32_t rate = le32(b, body + 4);
      if (format != 1 && format != 3 && format != 0xFFFE) return "unsupported WAV encoding " + std::to_string(format);
      if (channels < 1 || channels > 8)
        return "implausible WAV format: " + std::to_string(channels) + " channels (1 to 8 are read)";
      if (rate < 4000 || rate > 192000)
        return "implausible WAV format: " + std::to_string(rate) + " samples a second (4000 to 192000 are read)";
      if (bits == 0 || bits > 32)
        return "implausible WAV format: " + std::to_string(bits) + " bits a sample (1 to 32 are read)";
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return "data before the format chunk";
      return "";
    }
    // Chunks start at even offsets, so an odd size is followed by one padding byte: a 5-byte chunk
    // at 12 has its body at 20 and the next chunk at 20 + 5 + 1 = 26.
    at = body + size + (size & 1);
  }
  return haveFormat ? "no data chunk" : "no format chunk";
}

void Sound::play(bool loop) {
  if (AudioBackend* a = resources().audio(); a && handle_ >= 0) a->play(handle_, loop);
}

void Sound::stop() {
  if (AudioBackend* a = resources().audio(); a && handle_ >= 0) a->stop(handle_);
}

void Music::play(bool loop) {
  // Music that is already marked as playing is left alone, so a second call neither restarts it
  // nor changes `loop`. The flag is set even when there is no device or handle, so playingMusic()
  // reports what was asked for, not what is heard.
  if (playing_) return;
  playing_ = true;
  if (AudioBackend* a = resources().audio(); a && handle_ >= 0) a->play(handle_, loop);
}

void Music::stop() {
  if (!playing_) return;
  playing_ = false;
  if (AudioBackend* a = resources().audio(); a && handle_ >= 0) a->stop(handle_);
}

ResourceManager& ResourceManager::getInstance() {
  static ResourceManager instance;
  return instance;
}

int ResourceManager::startUp(AudioBackend* audio) {
  shutDown();
  audio_ = audio;
  // shutDown leaves the search folders in place, so a second startUp does not add them again.
  if (searchPaths_.empty()) {
    // An installed program keeps its data in <prefix>/share/<name>/ beside <prefix>/bin/<name>;
    // a program run from its build folder has it right beside itself.
    std::filesystem::path exe = exePath();
    std::error_code ec;
    if (!exe.empty()) {
      // For /usr/bin/game this gives /usr/share/game.
      searchPaths_.push_back((exe.parent_path().parent_path() / "share" / exe.filename()).string());
      // Run from its own folder, that folder is already the first place looked in.
      if (!std::filesystem::equivalent(exe.parent_path(), std::filesystem::current_path(ec), ec))
        searchPaths_.push_back(exe.parent_path().string());
    }
  }
  return 0;
}

void ResourceManager::shutDown() {
  // Must run before the lists are cleared and audio_ is reset: stop() needs both the item's handle
  // and a device to reach.
  for (auto& m : music_) m->stop();
  sprites_.clear();
  sounds_.clear();
  music_.clear();
  audio_ = nullptr;
}

// The path as given, relative to the working folder, wins over the search folders, which are tried
// in order. If nothing is found the input comes back unchanged, so the later read fails and the
// log names the path that was asked for.
std::string ResourceManager::findFile(const std::string& relative) const {
  std::error_code ec;
  if (relative.empty() || std::filesystem::path(relative).is_absolute() || std::filesystem::exists(relative, ec))
    return relative;
  for (const std::string& folder : searchPaths_) {
    std::string candidate = (std::filesystem::path(folder) / relative).string();
    if (std::filesystem::exists(candidate, ec)) return candidate;
  }
  return relative;
}

std::string ResourceManager::resolve(const std::string& relative) const { return findFile(relative); }

int ResourceManager::loadSprite(const std::string& file, const std::string& label) {
  if (sprites_.count(label)) {
    logger().writeLog("loadSprite: label '%s' is already loaded; %s ignored", label.c_str(), file.c_str());
    return -1;
  }
  std::string path = resolve(file), bytes, why;
  if (!readBoundedFile(path, kMaxSpriteFileBytes, bytes, why)) {
    logger().writeLog("loadSprite: %s: %s", path.c_str(), why.c_str());
    return -1;
  }
  SpriteParse parsed = parseSprite(bytes);
  if (!parsed.sprite) {
    logger().writeLog("loadSprite: %s:%d: %s", path.c_str(), parsed.line, parsed.error.c_str());
    return -1;
  }
  // The parser knows nothing of labels, so the label is set here, before the sprite can be handed
  // out.
  parsed.sprite->label = label;
  sprites_[label] = std::move(parsed.sprite);
  return 0;
}

int ResourceManager::unloadSprite(const std::string& label) { return sprites_.erase(label) ? 0 : -1; }

// The pointer stays good while other sprites are loaded, since the map holds owning pointers, but
// not past unloadSprite or shutDown for this label.
const Sprite* ResourceManager::getSprite(std::string_view label) const {
  auto it = sprites_.find(std::string(label));
  return it == sprites_.end() ? nullptr : it->second.get();
}

namespace {
template <class T>
T* byLabel(const std::vector<std::unique_ptr<T>>& list, std::string_view label) {
  for (const auto& item : list)
    if (item->getLabel() == label) return item.get();
  return nullptr;
}
}  // namespace

// Checks and opens a sound or music file; the backend's handle (-1 when silent), or nothing.
std::optional<int> ResourceManager::openAudio(const std::string& file, bool music, const char* what) const {
  std::string path = resolve(file), bytes, why;
  const bool ownFiles = audio_ && audio_->readsItsOwnFiles();
  // A backend that reads its own files gets empty `bytes`, and neither the size limit nor checkWav
  // applies. Otherwise `why` is filled by whichever of the two steps fails first, and the log line
  // below relies on that.
  if (!ownFiles && (!readBoundedFile(path, kMaxAudioBytes, bytes, why) || !(why = checkWav(bytes)).empty())) {
    logger().writeLog("%s: %s: %s", what, path.c_str(), why.c_str());
    return std::nullopt;
  }
  // With no device the file is still read and checked, and the load succeeds with -1, ready for
  // setAudio.
  int handle = -1;
  if (audio_ && (handle = audio_->load(path, bytes, music, why)) < 0) {
    logger().writeLog("%s: %s: %s", what, path.c_str(), why.c_str());
    return std::nullopt;
  }
  return handle;
}

void ResourceManager::setAudio(AudioBackend* audio) {
  audio_ = audio;
  if (!audio_) return;
  auto giveToDevice = [this](auto& loaded, bool music, const char* what) {
    for (const auto& item : loaded)
      if (item->handle_ < 0)
        if (std::optional<int> handle = openAudio(item->file_, music, what)) item->handle_ = *handle;
  };
  giveToDevice(sounds_, false, "loadSound");
  giveToDevice(music_, true, "loadMusic");
}

int ResourceManager::loadSound(const std::string& file, const std::string& label) {
  if (byLabel(sounds_, label)) {
    logger().writeLog("loadSound: label '%s' is already loaded; %s ignored", label.c_str(), file.c_str());
    return -1;
  }
  std::optional<int> handle = openAudio(file, false, "loadSound");
  if (!handle) return -1;
  // The file name is stored as given, not as resolved, so setAudio searches for it afresh.
  sounds_.push_back(std::make_unique<Sound>(label, *handle, file));
  return 0;
}

int ResourceManager::loadMusic(const std::string& file, const std::string& label) {
  if (byLabel(music_, label)) {
    logger().writeLog("loadMusic: label '%s' is already loaded; %s ignored", label.c_str(), file.c_str());
    return -1;
  }
  std::optional<int> handle = openAudio(file, true, "loadMusic");
  if (!handle) return -1;
  music_.push_back(std::make_unique<Music>(label, *handle, file));
  return 0;
}

Sound* ResourceManager::getSound(std::string_view label) { return byLabel(sounds_, label); }
Music* ResourceManager::getMusic(std::string_view label) { return byLabel(music_, label); }

void ResourceManager::playSound(std::string_view label) {
  if (Sound* s = getSound(label)) s->play(false);
}

void ResourceManager::playMusic(std::string_view label, bool loop) {
  if (Music* m = getMusic(label)) m->play(loop);
}

void ResourceManager::stopMusic(std::string_view label) {
  if (Music* m = getMusic(label)) m->stop();
}

std::vector<std::string> ResourceManager::playingMusic() const {
  std::vector<std::string> labels;
  for (const auto& m : music_)
    if (m->isPlaying()) labels.push_back(m->getLabel());
  return labels;
}

}  // namespace ink
