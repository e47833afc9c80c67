// Any bytes as the configuration file: parsing and reading every key never crashes, and the
// problems stay few.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ink/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ink::Config& c = ink::config();
  c.clear();
  c.setText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.cfg");
  for (const ink::Config::Key& k : ink::Config::keys()) {
    (void)c.getString(k.name);
    (void)c.isSet(k.name);
    (void)c.getInt(k.name, -5, 100);
    (void)c.getBool(k.name);
  }
  if (c.problems().size() > 60) std::abort();
  for (const std::string& p : c.problems())  // echoed text is escaped and cut, never raw
    for (char ch : p)
      if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F || p.size() > 2000) std::abort();
  return 0;
}
