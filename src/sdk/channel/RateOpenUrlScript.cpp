/*
 * Keeps the address ChannelManager hands over from the row and opens it on a click; the address is
 * read at click time, so it may arrive before or after Start hooks the button.
 */
#include "sdk/channel/RateOpenUrlScript.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"

namespace Zarn::ZRChannel {

void RateOpenUrlScript::ChannelLink(const ZRStringMap& obj) {
  auto it = obj.find(kUrlKey);
  m_URL = it == obj.end() ? std::string() : it->second;
}

void RateOpenUrlScript::Start() {
  m_Btn = gameObject()->GetComponent<engine::Button>();
  if (engine::Button* button = m_Btn.get()) button->onClick().AddListener([this] { onClickBtn(); });
}

void RateOpenUrlScript::onClickBtn() {
  if (m_URL.empty()) return;
  engine::Application::OpenURL(m_URL);
}

}  // namespace Zarn::ZRChannel
