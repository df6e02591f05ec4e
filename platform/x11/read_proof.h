#pragma once
// Asks the program that reads the keys whether it has read them. The window manager's
// ping is that question: a client that takes part (most toolkits do) answers it once it
// has read every event sent to it before the ping, in order. Others cannot be asked.
#include <unordered_map>
#include <utility>
#include <vector>

// No X header here: its macros (None, ...) clash with names of the callers.
typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

namespace win::x11 {

class ReadProof {
public:
    using Window = unsigned long;

    // `display` is not owned and must outlive this object.
    explicit ReadProof(Display* display);
    ~ReadProof();
    ReadProof(const ReadProof&) = delete;
    ReadProof& operator=(const ReadProof&) = delete;

    // The top-level window whose client reads the keys sent now (the focus, or the window
    // under the pointer when the focus follows it); 0 when none does.
    Window Reader();
    bool Exists(Window window);
    // Whether the window's client answers the question.
    bool Answers(Window window);
    // Asks the window's client; its answer comes as an event on the display, which
    // Answer() recognises. Listens for answers until StopListening().
    void Ask(Window window);
    void StopListening();
    // The window whose client answered, when `event` is an answer to this object; else 0.
    Window Answer(const XEvent& event) const;
    // A window of each other connection of the window's program (its top-level windows
    // that carry the program's process number). A program may turn its keys into
    // characters on another connection than the one they come on, which takes a change of
    // the keyboard map on its own schedule.
    const std::vector<Window>& OtherConnections(Window window);
    // Forgets what it learnt of windows: they may have changed since.
    void Forget();

private:
    Window TopLevel(Window window);
    Window UnderPointer();

    Display* d_;
    Window root_;
    unsigned long protocols_, ping_, state_;
    unsigned long token_;
    long root_mask_ = -1;  // the root window's event mask before listening; -1 when not listening
    std::unordered_map<Window, Window> top_;
    std::unordered_map<Window, bool> answers_;
    std::unordered_map<Window, std::vector<Window>> others_;
};

// Among `windows` (each with its process number), one of each connection other than the
// reader's that belongs to the reader's process `pid`; `mask` holds the bits of a window's
// id that its connection chooses.
std::vector<unsigned long> OtherConnectionsOf(
    unsigned long reader, unsigned long pid, unsigned long mask,
    const std::vector<std::pair<unsigned long, unsigned long>>& windows);

}  // namespace win::x11
