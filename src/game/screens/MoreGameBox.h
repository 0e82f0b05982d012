#pragma once
// MoreGameBox: a box whose button opens a web address (say the store page to rate the game or
// the maker's page of more games) with the system's URL handler. The address is the button's
// authored argument.
//
// Only http and https addresses are opened: an address comes from content, and any other kind
// (a file, an intent, a script) would hand the system something other than a web page. Those
// are refused with a log line naming the address.
//
// Content: {"type": "MoreGameBox"}; a button binds "ClickRate" with "arg": "https://...".
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Zarn {

class MoreGameBox : public engine::Component {
public:
  void ClickRate(const std::string& address) { Open(address); }
  // Opens the address when it is a web address; answers whether it was handed to the system.
  static bool Open(const std::string& address);

  // An http:// or https:// address with a host (scheme matched without regard to case).
  static bool IsWebAddress(std::string_view address);
};

}  // namespace Zarn
