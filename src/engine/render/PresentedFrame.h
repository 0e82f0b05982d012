#pragma once
// PresentedFrame: what the screen shows, kept so that the frame loop can tell whether a new
// frame's draw list would put anything different on it.
//
// Two lists match when they would draw the same pixels by construction: the same screen size,
// the same passes, and command for command the same texture (by identity and pixel version),
// corners, texture coordinates, colour, text, flags, sort key and clip. Floats compare
// exactly: a picture that moved by a fraction of a pixel is a different picture.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class PresentedFrame {
public:
  // True when a frame was kept and `list` would draw exactly the same.
  bool Matches(const DrawList& list) const;
  // Keeps `list` as the frame on screen.
  void Keep(const DrawList& list);
  // Nothing known on screen any more (the next frame is drawn whatever it holds).
  void Forget();
  bool empty() const { return !m_kept; }

private:
  bool m_kept = false;
  DrawList m_list;
  // The pixel version of each quad's texture, in command order: generated textures change
  // their pixels in place, which the texture pointer alone would not show.
  std::vector<std::uint32_t> m_versions;
};

}  // namespace engine
