// The picture offered to every run's front end (side_picture.hpp), as the core keeps it.
#pragma once

#include "side_picture.hpp"

namespace console {

// The picture ProvideSidePicture gave, or null.
PictureSource* ProvidedSidePicture();

}  // namespace console
