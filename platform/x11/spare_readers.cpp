#include "platform/x11/spare_readers.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <thread>

namespace win::x11 {
namespace {

using Clock = SpareReaders::Clock;

constexpr auto kProofWait = SpareReaders::kProofWait;
constexpr std::size_t kUnintroducedKept = 64;
// How long another connection of the reader's program is waited for at its first question.
constexpr auto kFirstAnswerWait = std::chrono::seconds(1);
// How often a wait looks whether the reader's window still exists.
constexpr auto kGoneCheck = std::chrono::milliseconds(100);
// How long a reader that takes part in the ping has to answer it before the probe of the
// keyboard map is sent beside it.
constexpr auto kPingFirst = std::chrono::milliseconds(250);
// A reader that fetched the map and then nothing for this long has likely read what was
// queued: a probe it did not show was hidden behind other notices, and another is sent.
constexpr auto kProbeQuiet = std::chrono::milliseconds(20);

}  // namespace

SpareReaders::SpareReaders(Display* display, SpareKeys& spares, std::function<void()> pump)
    : display_(display),
      spares_(spares),
      pump_(std::move(pump)),
      proof_(std::make_unique<ReadProof>(display)),
      fetches_(std::make_unique<FetchProof>(display)) {
    if (!fetches_->ok()) fetches_.reset();
}

void SpareReaders::Forget() {
    proof_->Forget();
    silent_.clear();
    unpaced_.clear();
    EndPacing();
}

bool SpareReaders::Answer(const XEvent& e) {
    const ReadProof::Window reader = proof_->Answer(e);
    if (!reader) return false;
    // An input method may translate the key behind the program: a moment more.
    answering_[reader] = Clock::now() + SpareKeys::kReadMargin;
    spares_.Answered(reader, asked_, answering_[reader]);
    return true;
}

// A program may not follow changes of the keyboard map before it has looked up a key:
// plain Xlib fetches the whole map at its first look-up and only then asks to be told of
// changes, so a keycode changed in between keeps no keysym there for good. An answer to a
// question shows it told (the probe's fetch goes out behind that request, and toolkits ask
// at their start). So a reader not asked yet is asked before the first keycode changes for
// it, and its answer opens the other levels to it from the first character on.
void SpareReaders::Introduce(SpareKeys::Reader reader) {
    if (!reader || ReadingOf(reader) != SpareKeys::Reading::kUnknown || unintroduced_.count(reader)) return;
    Question(reader, kProofWait, true);
}

// A program may turn its keys into characters on another connection of its own than the
// one they come on (a browser through its toolkit's), which takes a change of the keyboard
// map when it gets round to that connection: a key on the changed keycode read before then
// types the keycode's old character. So each of them is asked, as a reader is, once the
// change is made and before the key goes. One that left its first question unanswered is
// not waited for again until it answers something.
void SpareReaders::AwaitChangeTaken(SpareKeys::Reader reader) {
    if (!reader) return;
    const auto asked = asked_;  // the reader's own question stays the one its answer meets
    for (const ReadProof::Window other : proof_->OtherConnections(reader)) {
        const bool answers = ReadingOf(other) == SpareKeys::Reading::kAnswers;
        if (answers || !unintroduced_.count(other))
            Question(other, answers ? kProofWait : kFirstAnswerWait, true);
    }
    asked_ = asked;
}

void SpareReaders::Question(SpareKeys::Reader reader, Clock::duration most, bool at_answer) {
    // No key of its own to give time to: one that cannot be asked is not waited for.
    SpareKeys::Spare question{0, 0, 1, Clock::now() - SpareKeys::kReadCap, reader};
    AwaitRead(question, most, at_answer);
    if (ReadingOf(reader) == SpareKeys::Reading::kAnswers) return;
    // Window ids come back in use after a while: the list is kept short.
    if (unintroduced_.size() >= kUnintroducedKept) unintroduced_.clear();
    unintroduced_.insert(reader);
}

void SpareReaders::AwaitCode(unsigned char code, Clock::duration most) {
    for (SpareKeys::Spare& s : spares_.spares())
        if (s.code == code && s.sym && most > Clock::duration::zero()) AwaitRead(s, most);
}

// Before a lent keycode changes, the program its keys went to must have read them: a
// program translates a key with the map it holds when it takes the key out of its queue,
// however late. A window that is gone reads no more. Its client is asked both ways, by the
// window manager's ping where it takes part in it and by a probe of the keyboard map
// (fetch_proof.h), the probe soon after a ping not answered at once; whichever answer comes
// first shows the keys read. A client that has answered before is waited for while its
// window exists (within tens of seconds of the question), one not asked yet for some
// seconds; only one that left a question unanswered, or cannot be asked, is given up on a
// short while after its last key.
void SpareReaders::AwaitRead(SpareKeys::Spare& spare, Clock::duration most, bool at_answer) {
    const SpareKeys::Reader reader = spare.reader;
    const auto start = Clock::now();
    if (start >= spare.read) return;
    if (reader && !proof_->Exists(reader)) return;
    const bool pings = reader && proof_->Answers(reader);
    // Only an answer that comes from now on shows the spare's keys read: one given a moment
    // ago answered a question asked before them.
    const auto earlier = answering_.find(reader);
    const auto before = earlier != answering_.end() ? earlier->second : Clock::time_point::min();
    asked_ = start;
    if (pings) {
        proof_->Ask(reader);
        ++asks_;
    }
    // A toolkit fetches its whole map at each notice of a change: one that answers the ping
    // at once is spared the probe.
    bool probing = reader && fetches_ && !pings && fetches_->Ask(reader);
    // One that cannot be asked can show nothing: it is given the short while after its keys.
    if (reader && !pings && !probing) silent_.insert(reader);
    const auto until = [&] {
        return std::min(SpareKeys::FreeAt(spare, ReadingOf(reader), start), start + most);
    };
    auto checked = start;
    for (auto now = Clock::now(); now < until(); now = Clock::now()) {
        if (pings && !probing && reader && fetches_ && now - start >= kPingFirst)
            probing = fetches_->Ask(reader);
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until() - now);
        if (!pings && !probing) {
            std::this_thread::sleep_for(wait);
            break;
        }
        if (XPending(display_) == 0) {
            pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0},
                             {probing ? fetches_->Connection() : -1, POLLIN, 0}};
            const auto most = probing ? kGoneCheck : kPingFirst;
            ::poll(
                fds, 2,
                static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(wait.count(), 1, most.count())));
        }
        pump_();
        if (probing && fetches_->Shown(std::chrono::milliseconds(0))) {
            // Its own fetch shows the reader itself read the keys: nothing else is waited for.
            answering_[reader] = Clock::now();
            spares_.Answered(reader, asked_, answering_[reader]);
        } else if (probing && fetches_->QuietSince(kProbeQuiet)) {
            fetches_->Ask(reader, true);
        }
        if (const auto it = answering_.find(reader); it != answering_.end() && it->second != before)
            spare.read = std::min(spare.read, at_answer ? Clock::now() : it->second);
        if (now - checked >= kGoneCheck) {
            checked = now;
            if (!proof_->Exists(reader)) break;
        }
    }
    if (pings) Listened();
    // One that let a question go unanswered is not waited for long again in this macro.
    if (reader && ReadingOf(reader) != SpareKeys::Reading::kAnswers && Clock::now() < spare.read)
        silent_.insert(reader);
}

SpareKeys::Reading SpareReaders::ReadingOf(SpareKeys::Reader reader) const {
    if (answering_.count(reader) || (fetches_ && fetches_->Answered(reader)))
        return SpareKeys::Reading::kAnswers;
    return silent_.count(reader) ? SpareKeys::Reading::kSilent : SpareKeys::Reading::kUnknown;
}

// Asked as a spare's reader is, by the window manager's ping: the answer shows it read every
// key sent before. Typing goes on while the question is out, one question ahead of the
// reader: waiting for each answer would add the reader's way to the answer to every
// question, however fast it reads.
void SpareReaders::AwaitKeysRead(int mostMs, const std::function<bool()>& turn) {
    const ReadProof::Window reader = proof_->Reader();
    if (pacing_.reader && pacing_.reader != reader) EndPacing();
    if (!reader || !proof_->Answers(reader) || unpaced_.count(reader)) return;
    const auto answered = [&] {
        const auto it = answering_.find(reader);
        return it != answering_.end() && it->second != pacing_.before;
    };
    if (pacing_.reader) {
        // A question asked since takes the place of this one, whose answer then goes unheard:
        // asked again.
        if (pacing_.asked != asks_ && !answered()) {
            proof_->Ask(reader);
            pacing_.asked = ++asks_;
        }
        bool turned = false;
        for (const auto until = Clock::now() + std::chrono::milliseconds(mostMs);
             !answered() && Clock::now() < until;) {
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            if (XPending(display_) == 0) ::poll(&fd, 1, 1);
            pump_();
            if ((turned = turn())) break;
        }
        if (turned) return;
        // Some programs stop answering the ping while they go on reading keys (a browser
        // after a few questions in a row): one that let the whole wait pass is not waited
        // for again in this macro, rather than at every question.
        if (!answered()) {
            unpaced_.insert(reader);
            EndPacing();
            return;
        }
    }
    const auto earlier = answering_.find(reader);
    pacing_ = {reader, earlier != answering_.end() ? earlier->second : Clock::time_point::min(), ++asks_};
    proof_->Ask(reader);
}

void SpareReaders::Listened() {
    if (!pacing_.reader) proof_->StopListening();
}

void SpareReaders::EndPacing() {
    pacing_ = {};
    proof_->StopListening();
}

}  // namespace win::x11
