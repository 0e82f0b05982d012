#pragma once
// RateOpenUrlScript: a "rate us" button whose page comes from the channel table: the row's
// value "Key1" is the address, opened by the system when the button is clicked. A row without
// one leaves the button doing nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/channel/IChannelLink.h"

namespace engine {
class Button;
}

namespace Zarn::ZRChannel {

class RateOpenUrlScript : public engine::Component, public IChannelLink {
public:
  static constexpr const char* kUrlKey = "Key1";

  void ChannelLink(const ZRStringMap& obj) override;
  void Start() override;
  void onClickBtn();

  const std::string& URL() const { return m_URL; }

private:
  engine::Ref<engine::Button> m_Btn;
  std::string m_URL;
};

}  // namespace Zarn::ZRChannel
