// The choice of front end in a web page: the page draws the window.
#include "platform.hpp"
#include "web_front_end.hpp"

namespace console {

std::unique_ptr<FrontEnd> ChooseFrontEnd() {
    return MakeWebFrontEnd();
}

}  // namespace console
