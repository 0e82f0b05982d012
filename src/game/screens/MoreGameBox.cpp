/*
 * Checks an address's form and passes it to the system only if it is a web address. Open is the
 * gate that ClickRate goes through.
 */
#include "game/screens/MoreGameBox.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace Zarn {

bool MoreGameBox::IsWebAddress(std::string_view address) {
  auto startsWith = [&](std::string_view scheme) {
    return address.size() > scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), address.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  };
  std::string_view rest;
  if (startsWith("https://"))
    rest = address.substr(8);
  else if (startsWith("http://"))
    rest = address.substr(7);
  else
    return false;
  // A host must follow, and control characters or spaces never belong in an address.
  if (rest.empty() || rest.front() == '/') return false;
  // Cast to unsigned so that bytes of 0x80 and above do not turn negative and count as control
  // characters.
  return std::none_of(address.begin(), address.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

bool MoreGameBox::Open(const std::string& address) {
  if (!IsWebAddress(address)) {
    engine::LogWarning("MoreGameBox: refused to open \"" + address + "\": only http and https addresses are opened");
    return false;
  }
  return engine::Application::OpenURL(address);
}

}  // namespace Zarn
