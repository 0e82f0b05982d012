// Only web addresses leave the game through the system's URL handler.
#include <gtest/gtest.h>

#include "game/screens/MoreGameBox.h"

namespace {

TEST(MoreGameBoxTest, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses) {
  struct Case {
    const char* address;
    bool web;
  } cases[] = {
      {"https://example.com/more", true},
      {"http://example.com", true},
      {"HTTPS://Example.com", true},
      {"", false},
      {"https://", false},
      {"http:///etc/passwd", false},
      {"file:///sdcard/x", false},
      {"intent://scan#Intent;end", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n", false},
      {" https://example.com", false},
  };
  // All cases share this line, so the message names the address.
  for (const Case& c : cases) EXPECT_EQ(Zarn::MoreGameBox::IsWebAddress(c.address), c.web) << c.address;
}

}  // namespace
