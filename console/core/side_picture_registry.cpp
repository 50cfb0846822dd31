#include "side_picture_registry.hpp"

namespace console {

namespace {
// Constant-initialised, so that a provider may set it while static objects are made.
constinit PictureSource* sidePicture = nullptr;
}  // namespace

void ProvideSidePicture(PictureSource* source) {
    sidePicture = source;
}

PictureSource* ProvidedSidePicture() {
    return sidePicture;
}

void SidePictureProgramStopped() {
    if (sidePicture != nullptr) sidePicture->ProgramStopped();
}

}  // namespace console
