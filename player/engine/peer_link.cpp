/*
 * Finds the editor's window through an instance lookout kept by the finder. The first nonzero
 * result is cached.
 */
#include "player/engine/peer_link.h"

#include <memory>

#include "foundation/start_gate.h"
#include "platform/single_instance.h"

namespace tessaro {

EditorLocator::EditorLocator()
    : finder_([lookout = std::make_shared<win::InstanceLookout>(kEditorInstanceName)] {
          return lookout->Window();
      }) {}

std::uint64_t EditorLocator::Window() {
    // A result of zero is not cached, so every call asks again until the editor is found.
    if (window_ == 0 && finder_) window_ = finder_();
    return window_;
}

}  // namespace tessaro
