#pragma once
// Message boxes kept as the lines a person reads, "Caption: text", instead of shown.
#include <functional>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace tessaro::testing {

using BoxAnswer = std::function<win::MbResult(const win::MessageBoxCall&)>;

// While the handler lives, each box goes to `lines` and is answered by `answer`; by default
// with OK, which a box asking Yes or No takes as neither.
inline win::ScopedMessageBoxHandler BoxesAsLines(std::vector<std::string>& lines, BoxAnswer answer = {}) {
    return win::ScopedMessageBoxHandler([&lines, answer](const win::MessageBoxCall& call) {
        lines.push_back(call.caption + ": " + call.text);
        return answer ? answer(call) : win::MbResult::Ok;
    });
}

}  // namespace tessaro::testing
