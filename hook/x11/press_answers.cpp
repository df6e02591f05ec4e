#include "hook/x11/press_answers.h"

#include <algorithm>

namespace tessaro::hook {

void PressAnswers::Answer(unsigned keycode, std::uint32_t time, bool taken) {
    if (answers_.size() == kKept) answers_.erase(answers_.begin());
    answers_.push_back({keycode & 0xFF, time, taken});
}

void PressAnswers::Press(unsigned keycode, std::uint32_t time, Clock::time_point now) {
    frozen_ = Frozen{keycode & 0xFF, time, now + kAnswerWait};
}

std::optional<bool> PressAnswers::Decide(Clock::time_point now,
                                         const std::function<bool(unsigned)>& typedLately) {
    if (!frozen_) return std::nullopt;
    const Frozen press = *frozen_;
    const auto given = std::find_if(answers_.rbegin(), answers_.rend(), [&](const Given& g) {
        return g.keycode == press.keycode && g.time == press.time;
    });
    std::optional<bool> keep;
    if (given != answers_.rend())
        keep = given->taken;
    else if (now >= press.until)
        keep = !typedLately(press.keycode);
    if (keep) frozen_.reset();
    return keep;
}

std::optional<PressAnswers::Clock::time_point> PressAnswers::Deadline() const {
    if (!frozen_) return std::nullopt;
    return frozen_->until;
}

}  // namespace tessaro::hook
