#pragma once
// Something that can be told to show a page by index: a paged view, driven by the dots of a
// page indicator.
namespace Zarn {

class IZRPage {
public:
  virtual ~IZRPage() = default;
  virtual void ShowPage(int page) = 0;
};

}  // namespace Zarn
