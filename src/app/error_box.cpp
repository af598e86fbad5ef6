/*
 * Runs a handler and shows any std::exception it throws in an Ok error box, its message ending in
 * punctuation.
 */
#include "app/error_box.h"

#include <exception>

#include "text/utf.h"

namespace plumade {

Text WithFullStop(const Text& message) {
    // Any character at or below '.' counts as an ending: "Failed!" is kept, "Failed" becomes
    // "Failed.".
    if (!message.empty() && message.back() <= u'.') return message;
    return message + u".";
}

void RunReportingErrors(MessageBoxPort& boxes, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        boxes.MessageBox(BoxKind::Error, WithFullStop(FromUtf8(error.what()).text), BoxButtons::Ok);
    }
}

}  // namespace plumade
