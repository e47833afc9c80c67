#include "Mirror.h"

#include <string_view>

namespace art {
namespace {

// Pairs of characters that are each other's mirror image, written side by side: left, right.
constexpr std::u32string_view kPairs = U"/\\()<>[]{}bdpq`´«»‹›⁅⁆"
                                       U"◄►◀▶◁▷←→↖↗↙↘⇐⇒⌐¬"
                                       U"▌▐▖▗▘▝▛▜▙▟▞▚▏▕"
                                       U"◢◣◤◥◸◹◺◿◜◝◟◞◐◑◖◗◧◨▧▨"
                                       U"╱╲┌┐└┘├┤╭╮╰╯┏┓┗┛┣┫┍┑┎┒┕┙┖┚┝┥┞┦┟┧┠┨┡┩┢┪"
                                       U"╔╗╚╝╠╣╒╕╓╖╘╛╙╜╞╡╟╢╴╶╸╺╼╾";

// Characters that look the same in a mirror (within a cell's resolution).
constexpr std::u32string_view kSymmetric = U" !\"'*+-.:;=^_|~,08AHIMOTUVWXYilmnouvwx#"
                                           U"•·°∘○●◯◎◇◆■□▪▫▲▼△▽▴▾♦♥♠♣★☆✦✧✶✷✸✹✺✱✲✳❄❅❆❇❈❉❊❋✻✼✽✾✿❀❁※⁂⁑✚✛✜✠†‡"
                                           U"█▀▄░▒▓▁▂▃▅▆▇▔━─│┃╷╻╵╹┼┬┴╋┳┻═║╬╦╩╤╧╥╨╪╫┿╂╳┄┅┆┇┈┉┊┋╌╍╎╏≈≡≣∞⌂¤ΩΨШЖФ"
                                           U"⊕⊗⊙⊚☼☀☁♔♕♚♛⚜⚝♀⛬⬤⬥⬦⬧⬨◈◉▣▤▥▦▩▬▭▮▯⌒⌓∩∪∧∨⋀⋁⊤⊥ˆˇ¨¯˘˙˚˜";

}  // namespace

std::optional<char32_t> mirrorChar(char32_t ch) {
  for (std::size_t i = 0; i + 1 < kPairs.size(); i += 2) {
    if (kPairs[i] == ch) return kPairs[i + 1];
    if (kPairs[i + 1] == ch) return kPairs[i];
  }
  if (kSymmetric.find(ch) != std::u32string_view::npos) return ch;
  return std::nullopt;
}

}  // namespace art
