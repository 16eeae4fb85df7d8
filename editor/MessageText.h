// Messages made fit to show in a message box: a very long file name in a message would make the
// box taller or wider than the screen, hiding the reason and the OK button.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane {

// The longest name a message shows whole.
constexpr std::size_t LongestShownName = 80;
// What stands for the part of a name left out.
constexpr std::string_view LeftOut = "...";

// The name itself if it is at most longest bytes, else its start, LeftOut and its end, together
// longest bytes, with no UTF-8 character cut in two.
std::string shortenedName(std::string_view name, std::size_t longest = LongestShownName);

// The message with each whole occurrence of the name in it shortened so.
std::string messageAbout(std::string_view message, std::string_view name,
                         std::size_t longest = LongestShownName);

} // namespace morvane
