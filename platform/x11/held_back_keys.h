#pragma once
// The user's keyboards held back while the player types what stands for keys the user typed
// before (an abbreviation's text): each keyboard is grabbed, its keys come to this connection,
// and they are handed on afterwards in order, as if they came late. The XTEST keyboard, which
// playback shares with other programs (on-screen keyboards), is let go of for playback's own
// keys only (`Pass`).
#include <X11/Xlib.h>

#include "platform/x11/held_back_order.h"

#include <vector>

namespace win::x11 {

class HeldBackKeys {
public:
    // Playback's keys pass while one lives: the XTEST keyboard is let go of, with the server
    // held so that no other program's key slips through meanwhile. Nested, the outermost
    // does it. `keys` may be null: nothing is held back.
    class Pass {
    public:
        explicit Pass(HeldBackKeys* keys);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        HeldBackKeys* keys_;
    };

    // `xiOpcode`: the XInput extension's major opcode; `xtest`: the XTEST keyboard's id.
    HeldBackKeys(Display* display, int xiOpcode, int xtest);
    // Hands on whatever is still held back.
    ~HeldBackKeys();
    HeldBackKeys(const HeldBackKeys&) = delete;
    HeldBackKeys& operator=(const HeldBackKeys&) = delete;

    // Keeps a key event of a held keyboard (its data fetched); false for any other event.
    bool Take(XGenericEventCookie& cookie);
    // A key pressed while held back is still down.
    bool AnyDown();
    // A key another program pressed on the XTEST keyboard while held back is down there:
    // playback's own key on that keycode would let go of it.
    bool DownOnXTest(unsigned char code) const { return xtest_ && Down(xtest_, code); }
    // Lets the keyboards go and sends on what they typed meanwhile.
    void HandOn();

private:
    using Key = HeldKey;
    std::vector<HandOnAs> Plan();
    bool Grab(int device);
    void Hold(int device);
    // Whether a press of the key was held back and not its release yet.
    bool Down(int device, unsigned char code) const;
    void PassRelease(int device, unsigned char code);

    Display* display_;
    int xi_opcode_;
    std::vector<int> devices_;
    std::vector<Key> keys_;
    int xtest_ = 0;      // the XTEST keyboard's id, while it is held back
    bool open_ = false;  // a pass holds the server and has let go of the XTEST keyboard
};

}  // namespace win::x11
