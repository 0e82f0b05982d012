#pragma once
// One panel's registration record: its UI id, the template it is loaded from, its stacking
// order on the UI canvas and whether its view is placed in a scene instead of being loaded.
#include <string>

namespace Zarn {

class ZRUIVo {
public:
  int UIID = 0;
  std::string Url;      // resource path of the panel's template
  int Order = 0;        // stacking order on the canvas; higher draws above
  bool IsLink = false;  // the view sits in scene content and is linked to its controller

  static ZRUIVo Create(int uiid, std::string url, int order, bool isLink) {
    ZRUIVo vo;
    vo.UIID = uiid;
    vo.Url = std::move(url);
    vo.Order = order;
    vo.IsLink = isLink;
    return vo;
  }
};

}  // namespace Zarn
