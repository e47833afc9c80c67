/*
 * Finds the running program's path through /proc, looks for a PNG named after it in two places,
 * and hands the first one found to SDL.
 */
#include "SdlWindowIcon.h"

#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>

#include "ink/LogManager.h"

namespace ink::platform {

std::string findWindowIcon(const std::string& exe) {
  if (exe.empty()) return {};
  const std::filesystem::path program(exe);
  const std::string file = program.filename().string() + ".png";
  // With an error code the check does not throw: a path that cannot be examined counts as no icon.
  std::error_code ec;
  // For /opt/g/bin/game, /opt/g/share/icons/hicolor/128x128/apps/game.png wins over
  // /opt/g/bin/game.png.
  for (const std::filesystem::path& candidate :
       {program.parent_path().parent_path() / "share" / "icons" / "hicolor" / "128x128" / "apps" / file,
        program.parent_path() / file})
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  return {};
}

void setWindowIcon(SDL_Window* window) {
  if (!window) return;
  char buf[4096];
  // readlink writes no terminating zero, so the string is built from the returned length; a
  // failure leaves it empty, which finds no icon.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  const std::string exe = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
  const std::string icon = findWindowIcon(exe);
  if (icon.empty()) {
    logger().writeLog("window: no icon beside %s; the window shows the desktop's default", exe.c_str());
    return;
  }
  SDL_Surface* picture = IMG_Load(icon.c_str());
  if (!picture) {
    logger().writeLog("window: cannot read the icon %s: %s", icon.c_str(), IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window, picture);
  // SDL keeps its own copy of the icon, so the surface is still ours to free.
  SDL_FreeSurface(picture);
}

}  // namespace ink::platform
