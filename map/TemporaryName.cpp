/*
 * Makes and recognises names built as prefix, process, dash, count; the two functions must agree
 * on that form.
 */
#include "TemporaryName.h"

#include <atomic>

namespace morvane {

std::string temporaryName(const std::string& prefix, unsigned long process) {
    // Atomic, so that threads saving at once draw different counts.
    static std::atomic<unsigned> counter{0};
    return prefix + std::to_string(process) + "-" + std::to_string(counter++);
}

bool isTemporaryName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) {
        return false;
    }
    const std::string_view rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    // After the prefix, "4000001-0" passes; "-0", "7-" and "7-0-1" do not.
    return dash != std::string_view::npos && dash != 0 && dash + 1 < rest.size() &&
           rest.find_first_not_of("0123456789-") == std::string_view::npos &&
           rest.find('-', dash + 1) == std::string_view::npos;
}

} // namespace morvane
