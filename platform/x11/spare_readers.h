#pragma once
// The proofs that the program a lent spare keycode's keys went to has read them, so that the
// keycode may carry another keysym: the window manager's ping where the reader takes part in
// it, a probe of the keyboard map (fetch_proof.h) beside or instead of it, and what each
// reader answered so far. The connection's events are read by the owner, which hands every
// one to Answer().
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "platform/x11/fetch_proof.h"
#include "platform/x11/read_proof.h"
#include "platform/x11/spare_keys.h"

typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

namespace win::x11 {

class SpareReaders {
public:
    using Clock = std::chrono::steady_clock;
    // How long a reader may take to show that it read its keys: typing waits for it rather
    // than lend again.
    static constexpr Clock::duration kProofWait = SpareKeys::kAnsweredCap;
    // `display` is not owned; `pump` reads the events queued on it (handing each to Answer).
    SpareReaders(Display* display, SpareKeys& spares, std::function<void()> pump);
    SpareReaders(const SpareReaders&) = delete;
    SpareReaders& operator=(const SpareReaders&) = delete;

    ReadProof& proof() { return *proof_; }
    FetchProof* fetches() { return fetches_.get(); }
    // A macro begins: windows came and went since the last one.
    void Forget();
    // Whether the event is a reader's answer (noted).
    bool Answer(const XEvent& e);
    SpareKeys::Reading ReadingOf(SpareKeys::Reader reader) const;
    // Asks a reader never asked before, ahead of the first keycode changed for it.
    void Introduce(SpareKeys::Reader reader);
    // Waits until the reader's program shows that its other connections took the last change
    // of the keyboard map.
    void AwaitChangeTaken(SpareKeys::Reader reader);
    // Waits until the reader of the spare's keys shows it read them, `most` at the longest.
    // After a ping's answer a moment more is given to an input method that may translate
    // the keys behind the program, unless `at_answer`: the answer itself is what is asked.
    void AwaitRead(SpareKeys::Spare& spare, Clock::duration most, bool at_answer = false);
    // The same for every lent level of the keycode.
    void AwaitCode(unsigned char code, Clock::duration most);
    // Waits until the focused window shows it read every key sent before the last call,
    // `mostMs` at the longest or until `turn` says so (not for one that let such a wait pass
    // in this macro), and asks it about the keys sent since.
    void AwaitKeysRead(int mostMs, const std::function<bool()>& turn);
    // Playback ended: no question of keys read is out any more.
    void EndPacing();

private:
    // A question's answers are no longer listened for, unless a question of keys read is out.
    void Listened();
    // Asks the reader whether it read what was sent to it, waiting `most` at the longest.
    void Question(SpareKeys::Reader reader, Clock::duration most, bool at_answer = false);

    Display* display_;
    SpareKeys& spares_;
    std::function<void()> pump_;
    std::unique_ptr<ReadProof> proof_;
    std::unique_ptr<FetchProof> fetches_;  // nullptr: the server has no RECORD
    Clock::time_point asked_{};            // when the reader was last asked whether it read
    // Readers that answered a question, with when their last answer shows keys read from.
    std::map<unsigned long, Clock::time_point> answering_;
    std::set<unsigned long> silent_;   // readers that left one unanswered in this macro
    std::set<unsigned long> unpaced_;  // readers that left a question of keys read unanswered
    // The question of keys read that is out: its reader, and when that reader's last answer
    // before it showed keys read from.
    struct Pacing {
        unsigned long reader = 0;
        Clock::time_point before{};
        unsigned long asked = 0;  // the number of the question
    } pacing_;
    unsigned long asks_ = 0;  // pings sent
    // Readers that left their first question unanswered: not asked first again, so a window
    // that never answers costs that wait once, not in every macro.
    std::set<unsigned long> unintroduced_;
};

}  // namespace win::x11
