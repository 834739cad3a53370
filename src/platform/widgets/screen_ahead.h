// What the first screen of a form needs from the system, made ready on threads of their own while
// the interface thread builds the screen.
#pragma once

namespace pelvar {

// The fonts that the system has, the readers of image files that the style's own pictures are
// read with, and our pictures' files. Once is enough; later calls do nothing.
void prepareScreenAhead();

}  // namespace pelvar
