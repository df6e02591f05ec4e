#pragma once
// The user's keyboards held back while the player types what stands for keys the user typed
// before (an abbreviation's text): each keyboard but the XTEST one is grabbed, its keys come
// to this connection, and they are handed on afterwards in order, as if they came late. The
// XTEST keyboard, which playback and other programs share, is not held.
#include <X11/Xlib.h>

#include <vector>

namespace win::x11 {

class HeldBackKeys {
public:
    // `xiOpcode`: the XInput extension's major opcode; `own`: the XTEST keyboard's id.
    HeldBackKeys(Display* display, int xiOpcode, int own);
    // Hands on whatever is still held back.
    ~HeldBackKeys();
    HeldBackKeys(const HeldBackKeys&) = delete;
    HeldBackKeys& operator=(const HeldBackKeys&) = delete;

    // Keeps a key event of a held keyboard (its data fetched); false for any other event.
    bool Take(XGenericEventCookie& cookie);
    // A key pressed while held back is still down.
    bool AnyDown() const;
    // Lets the keyboards go and sends on what they typed meanwhile.
    void HandOn();

private:
    struct Key {
        int device;
        unsigned char code;
        bool press;
    };
    bool Grab(int device);
    // Whether a press of the key was held back and not its release yet.
    bool Down(int device, unsigned char code) const;
    void PassRelease(int device, unsigned char code);

    Display* display_;
    int xi_opcode_;
    std::vector<int> devices_;
    std::vector<Key> keys_;
};

}  // namespace win::x11
