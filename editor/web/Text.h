// Text between the program and the page: UTF-8 both ways; a string the page hands over is
// allocated on the program's heap and freed here.
#pragma once

#include <cstdlib>
#include <string>

namespace morvane {

inline std::string takeText(char* utf8) {
    std::string text = utf8 ? utf8 : "";
    std::free(utf8);
    return text;
}

} // namespace morvane
