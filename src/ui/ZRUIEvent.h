#pragma once
// The tags of the UI events. The UI id travels as an int in the first argument; an id with
// no registered controller is ignored.
//
//   "ZRUICreate"     [id]        load the panel without showing it
//   "ZRUIShow"       [id]        show it, loading it first when needed
//   "ZRUIHide"       [id]        hide it when it is shown or wanted
//   "ZRUIDestory"    [id]        destroy its view (the controller stays)
//   "UIDestoryAll"   []          destroy the view of every registered panel
//   "ZRUIAddCanvas"  [view]      the UI canvas adopts the view and re-orders its views
//   "UIRemoveCanvas" [view]      the UI canvas forgets the view
//   "ZRUIUserData"   [id, data]  hands data to the panel before it is shown
#include <string_view>

namespace Zarn {

struct ZRUIEvent {
  static constexpr std::string_view UICreate = "ZRUICreate";
  static constexpr std::string_view UIShow = "ZRUIShow";
  static constexpr std::string_view UIHide = "ZRUIHide";
  static constexpr std::string_view UIDestory = "ZRUIDestory";
  static constexpr std::string_view UIDestoryAll = "UIDestoryAll";
  static constexpr std::string_view UIAddCanvas = "ZRUIAddCanvas";
  static constexpr std::string_view UIRemoveCanvas = "UIRemoveCanvas";
  static constexpr std::string_view UIUserData = "ZRUIUserData";
};

}  // namespace Zarn
