/*
 * Shortens an overlong name by cutting out its middle, and puts that short form in place of the
 * name inside a message. The cuts start as byte counts; two helpers then move them off UTF-8
 * continuation bytes, the head's end backwards and the tail's start forwards, so adjusting a cut
 * can only make the result shorter.
 */
#include "MessageText.h"

namespace morvane {

namespace {

bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The first character boundary at or after position.
std::size_t boundaryFrom(std::string_view text, std::size_t position) {
    while (position < text.size() && continuesCharacter(text[position])) {
        ++position;
    }
    return position;
}

// The last character boundary at or before position.
std::size_t boundaryUpTo(std::string_view text, std::size_t position) {
    while (position > 0 && position < text.size() && continuesCharacter(text[position])) {
        --position;
    }
    return position;
}

} // namespace

std::string shortenedName(std::string_view name, std::size_t longest) {
    if (name.size() <= longest) {
        return std::string(name);
    }
    // With longest at 80, 77 bytes are kept: 38 from the start and 39 from the end. At 3 or less
    // nothing is kept and the result is LeftOut alone.
    const std::size_t kept = longest > LeftOut.size() ? longest - LeftOut.size() : 0;
    // The end of a path names the file, so it keeps the odd byte.
    const std::size_t headEnd = boundaryUpTo(name, kept / 2);
    const std::size_t tailStart = boundaryFrom(name, name.size() - (kept - kept / 2));
    std::string shortened(name.substr(0, headEnd));
    shortened += LeftOut;
    shortened += name.substr(tailStart);
    return shortened;
}

std::string messageAbout(std::string_view message, std::string_view name, std::size_t longest) {
    // An empty name always returns here; in the loop below it would match without ever advancing.
    if (name.size() <= longest) {
        return std::string(message);
    }
    const std::string shortened = shortenedName(name, longest);
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = message.find(name); at != std::string_view::npos;
         at = message.find(name, from)) {
        result += message.substr(from, at - from);
        result += shortened;
        from = at + name.size();
    }
    result += message.substr(from);
    return result;
}

} // namespace morvane
