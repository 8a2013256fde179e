// SPDX-FileCopyrightText: 2026 The Dad Avov authors
//
// SPDX-License-Identifier: MIT

// The keyboard, pointer and clipboard of a user at a wlroots compositor
// (sway), for the tests on Wayland. One virtual keyboard and one virtual
// pointer are made at start and kept: a keyboard made per key press makes
// the seat's keyboard come and go, and its first key can be lost.
//
//   wl_input WIDTH HEIGHT      (the output's size, for the pointer)
//
// Prints "ready" once both are there, then takes commands on stdin, one a
// line, and answers each with "ok" once the compositor has it:
//   key COMBO...       keys such as 1 Tab shift+Tab alt+h ctrl+v Escape
//   type TEXT          each character's key, shifted where the layout wants
//   point X Y          the pointer to X,Y
//   click              the left button
//   copy now TEXT | copy after MS TEXT | copy never
//                      owns the clipboard, as a program does after a copy,
//                      and answers for its text at once, after MS, or never

#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The three wlroots protocols, as their XML describes them: the requests
// and events in order, the interfaces their object arguments take.
extern const wl_interface KeyboardInterface, PointerInterface, SourceInterface, DeviceInterface,
    OfferInterface;

// libwayland looks up one entry here for each argument of a message, so the array must be as long
// as the longest signature that uses it: the five numbers of motion_absolute.
const wl_interface* NoTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};

// A request's place in its table is the opcode it is sent under, so the order must not change. In
// a signature, u is an unsigned number, h a file descriptor, f a fixed-point number, i a signed
// number, s a string, o an object and n a new object; a ? lets the argument after it be null.
const wl_message KeyboardRequests[] = {
    {"keymap", "uhu", NoTypes}, {"key", "uuu", NoTypes}, {"modifiers", "uuuu", NoTypes},
    {"destroy", "", NoTypes}};
// The two counts are for the requests and then the events, and must match the lengths of the
// tables beside them.
const wl_interface KeyboardInterface = {"zwp_virtual_keyboard_v1", 1, 4, KeyboardRequests, 0,
                                        nullptr};
const wl_interface* NewKeyboardTypes[] = {&wl_seat_interface, &KeyboardInterface};
const wl_message KeyboardManagerRequests[] = {
    {"create_virtual_keyboard", "on", NewKeyboardTypes}};
const wl_interface KeyboardManagerInterface = {"zwp_virtual_keyboard_manager_v1", 1, 1,
                                               KeyboardManagerRequests, 0, nullptr};

const wl_message PointerRequests[] = {
    {"motion", "uff", NoTypes},      {"motion_absolute", "uuuuu", NoTypes},
    {"button", "uuu", NoTypes},      {"axis", "uuf", NoTypes},
    {"frame", "", NoTypes},          {"axis_source", "u", NoTypes},
    {"axis_stop", "uu", NoTypes},    {"axis_discrete", "uufi", NoTypes},
    {"destroy", "", NoTypes}};
const wl_interface PointerInterface = {"zwlr_virtual_pointer_v1", 1, 9, PointerRequests, 0,
                                       nullptr};
const wl_interface* NewPointerTypes[] = {&wl_seat_interface, &PointerInterface};
const wl_message PointerManagerRequests[] = {{"create_virtual_pointer", "?on", NewPointerTypes}};
const wl_interface PointerManagerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 1,
                                              PointerManagerRequests, 0, nullptr};

const wl_interface* NewSourceTypes[] = {&SourceInterface};
// The new object comes before the seat here, the other way round from the two virtual devices, so
// the call that makes the device passes its null placeholder first.
const wl_interface* NewDeviceTypes[] = {&DeviceInterface, &wl_seat_interface};
const wl_message ControlRequests[] = {{"create_data_source", "n", NewSourceTypes},
                                      {"get_data_device", "no", NewDeviceTypes},
                                      {"destroy", "", NoTypes}};
const wl_interface ControlInterface = {"zwlr_data_control_manager_v1", 1, 3, ControlRequests, 0,
                                       nullptr};
const wl_interface* SelectionTypes[] = {&SourceInterface};
const wl_interface* OfferTypes[] = {&OfferInterface};
const wl_message DeviceRequests[] = {{"set_selection", "?o", SelectionTypes},
                                     {"destroy", "", NoTypes}};
// The order of the events is the order of the function pointers in DeviceListener, since
// libwayland picks the pointer by the event's opcode.
const wl_message DeviceEvents[] = {
    {"data_offer", "n", OfferTypes}, {"selection", "?o", OfferTypes}, {"finished", "", NoTypes}};
const wl_interface DeviceInterface = {"zwlr_data_control_device_v1", 1, 2, DeviceRequests, 3,
                                      DeviceEvents};
const wl_message SourceRequests[] = {{"offer", "s", NoTypes}, {"destroy", "", NoTypes}};
const wl_message SourceEvents[] = {{"send", "sh", NoTypes}, {"cancelled", "", NoTypes}};
const wl_interface SourceInterface = {"zwlr_data_control_source_v1", 1, 2, SourceRequests, 2,
                                      SourceEvents};
const wl_message OfferRequests[] = {{"receive", "sh", NoTypes}, {"destroy", "", NoTypes}};
const wl_message OfferEvents[] = {{"offer", "s", NoTypes}};
const wl_interface OfferInterface = {"zwlr_data_control_offer_v1", 1, 2, OfferRequests, 1,
                                     OfferEvents};

// The values are opcodes, the index of each request in its table above. PointerRequest numbers its
// own because it skips requests that are not sent.
enum KeyboardRequest { Keymap, Key, Modifiers };
enum PointerRequest { MotionAbsolute = 1, Button = 2, Frame = 4 };
enum ControlRequest { CreateSource, GetDevice };
enum SourceRequest { Offer };
const unsigned XkbKeymapFormat = 1;

// A request for the text that was not answered at once. It keeps the reader's descriptor open, so
// until the answer is written the reader sees neither text nor end of file.
struct Answer
{
    int fd;
    long long due; // milliseconds; -1: never
};

// The state all listeners share: each gets a pointer to it as its data, so it must stay at one
// address for as long as events are dispatched. main keeps it as a local for the whole run.
struct Input
{
    wl_display* display = nullptr;
    wl_seat* seat = nullptr;
    wl_proxy* keyboardManager = nullptr;
    wl_proxy* pointerManager = nullptr;
    wl_proxy* control = nullptr;
    wl_proxy* keyboard = nullptr;
    wl_proxy* pointer = nullptr;
    wl_proxy* device = nullptr;
    // The source that owns the clipboard now; null before the first copy and after the compositor
    // cancels the latest one.
    wl_proxy* source = nullptr;
    std::vector<wl_proxy*> offers; // the clipboard's, not yet let go
    xkb_keymap* keymap = nullptr;
    // The modifiers held down, worked out from the same keymap the compositor was given. Press
    // must make every key change here too, or the two would disagree.
    xkb_state* state = nullptr;
    unsigned width = 0, height = 0;
    // The clipboard's text and how it answers.
    std::string text;
    // In milliseconds: 0 answers at once, above 0 answers that much later, below 0 never answers.
    long long delay = 0;
    std::vector<Answer> answers;
};

// Milliseconds on a clock that does not jump when the time of day is set, so due times stay right:
// 12 s and 345678901 ns give 12345. Input events carry it cut to 32 bits.
long long Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// Runs once for each global the compositor announces, during the first roundtrip in main. What is
// not offered stays null, which main then checks. All are bound at version 1, the version the
// tables above describe.
void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* input = static_cast<Input*>(data);
    auto bind = [&](const wl_interface* wanted) {
        return static_cast<wl_proxy*>(wl_registry_bind(registry, name, wanted, 1));
    };
    // The first seat is kept; the keyboard, the pointer and the clipboard device are all made for
    // that one.
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !input->seat)
        input->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, KeyboardManagerInterface.name) == 0)
        input->keyboardManager = bind(&KeyboardManagerInterface);
    else if (std::strcmp(interface, PointerManagerInterface.name) == 0)
        input->pointerManager = bind(&PointerManagerInterface);
    else if (std::strcmp(interface, ControlInterface.name) == 0)
        input->control = bind(&ControlInterface);
}

// It has nothing to do but must exist: libwayland aborts when an event arrives for a listener
// whose pointer is null.
void GlobalGone(void*, wl_registry*, uint32_t) {}

const wl_registry_listener RegistryListener = {Global, GlobalGone};

// The layout's keymap, given to the compositor as its clients get it.
bool MakeKeyboard(Input& input)
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    input.keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    // The keymap holds its own reference to the context, so this one can go at once.
    xkb_context_unref(context);
    if (!input.keymap)
        return false;
    input.state = xkb_state_new(input.keymap);
    char* text = xkb_keymap_get_as_string(input.keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    // The closing zero is part of the keymap's size, as the receiver maps the file and reads it as
    // a string.
    const size_t size = std::strlen(text) + 1;
    // The protocol hands a keymap over as a file descriptor and a size, so the text goes into a
    // file in memory that needs no name on disk.
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    const bool written = fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size);
    std::free(text);
    if (!written)
        return false;
    // Opcode 0 is create_virtual_keyboard. The null stands where the signature has the new object,
    // which libwayland fills in itself.
    input.keyboard = wl_proxy_marshal_constructor(input.keyboardManager, 0, &KeyboardInterface,
                                                  input.seat, nullptr);
    // The keymap must go before the first key: the protocol makes a key without one an error.
    wl_proxy_marshal(input.keyboard, Keymap, XkbKeymapFormat, fd, static_cast<uint32_t>(size));
    // libwayland duplicated the descriptor when it queued the request, so closing this one does
    // not take the file from the compositor.
    close(fd);
    return true;
}

// The key that gives `symbol`, and whether Shift must be held for it.
bool KeyFor(const Input& input, xkb_keysym_t symbol, xkb_keycode_t& key, bool& shifted)
{
    // Tries keycodes upwards in the first layout only, the plain level before the shifted one, and
    // the first match wins. On the US layout "a" and "A" are the same key, found at level 0 and
    // level 1. A symbol on neither level is not found, and `key` and `shifted` stay as they were.
    for (xkb_keycode_t code = xkb_keymap_min_keycode(input.keymap);
         code <= xkb_keymap_max_keycode(input.keymap); ++code)
        for (xkb_level_index_t level = 0; level < 2; ++level)
        {
            const xkb_keysym_t* symbols = nullptr;
            const int count =
                xkb_keymap_key_get_syms_by_level(input.keymap, code, 0, level, &symbols);
            for (int i = 0; i < count; ++i)
                if (symbols[i] == symbol)
                {
                    key = code;
                    shifted = level == 1;
                    return true;
                }
        }
    return false;
}

// A key goes down or up; the modifiers it changes follow it, as a real
// keyboard's do through the compositor.
void Press(Input& input, xkb_keycode_t key, bool down)
{
    // xkb keycodes are the kernel's key codes plus 8, and the protocol wants the kernel's: Tab is
    // 23 in the keymap and goes out as 15.
    wl_proxy_marshal(input.keyboard, Key, static_cast<uint32_t>(Now()), key - 8, down ? 1u : 0u);
    xkb_state_update_key(input.state, key, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    // Sent after the state is updated, so the modifiers already include this key's effect; for a
    // plain letter they are merely sent again unchanged.
    wl_proxy_marshal(input.keyboard, Modifiers,
                     xkb_state_serialize_mods(input.state, XKB_STATE_MODS_DEPRESSED),
                     xkb_state_serialize_mods(input.state, XKB_STATE_MODS_LATCHED),
                     xkb_state_serialize_mods(input.state, XKB_STATE_MODS_LOCKED),
                     xkb_state_serialize_layout(input.state, XKB_STATE_LAYOUT_EFFECTIVE));
}

// Presses `symbol` with the named modifiers held, each key then let go.
bool Stroke(Input& input, xkb_keysym_t symbol, std::vector<std::string> held)
{
    xkb_keycode_t key = 0;
    bool shifted = false;
    if (symbol == XKB_KEY_NoSymbol || !KeyFor(input, symbol, key, shifted))
        return false;
    // "A" or "%" needs Shift though the caller did not name it. In shift+Tab the symbol is Tab at
    // the plain level, so Shift comes from the caller's list alone.
    if (shifted)
        held.push_back("shift");
    // The modifiers in the order they went down. They are let go in reverse, after the key itself:
    // ctrl+v sends Control_L down, v down, v up, Control_L up.
    std::vector<xkb_keycode_t> down;
    for (const std::string& name : held)
    {
        // A name other than "ctrl" and "alt" counts as Shift.
        const char* symbolName = name == "ctrl" ? "Control_L" : name == "alt" ? "Alt_L" : "Shift_L";
        xkb_keycode_t modifier = 0;
        bool ignored = false;
        if (!KeyFor(input, xkb_keysym_from_name(symbolName, XKB_KEYSYM_NO_FLAGS), modifier, ignored))
            return false;
        Press(input, modifier, true);
        down.push_back(modifier);
    }
    Press(input, key, true);
    Press(input, key, false);
    for (auto it = down.rbegin(); it != down.rend(); ++it)
        Press(input, *it, false);
    return true;
}

// Splits at each plus sign and takes the last part as the key: "ctrl+shift+Tab" holds ctrl and
// shift and strokes Tab. A plus sign at the very end does not split, so "ctrl+" is looked up
// whole, names no key and fails. The plus key itself is written by its keysym name, "plus".
bool Combo(Input& input, const std::string& combo)
{
    std::vector<std::string> held;
    std::string rest = combo;
    for (size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();)
    {
        held.push_back(rest.substr(0, plus));
        rest = rest.substr(plus + 1);
    }
    return Stroke(input, xkb_keysym_from_name(rest.c_str(), XKB_KEYSYM_NO_FLAGS), held);
}

// The position is sent along with the size it is measured against, so the compositor scales it to
// the output: 640 of 1280 is the middle. The frame closes the group of pointer events.
void Point(Input& input, unsigned x, unsigned y)
{
    wl_proxy_marshal(input.pointer, MotionAbsolute, static_cast<uint32_t>(Now()), x, y,
                     input.width, input.height);
    wl_proxy_marshal(input.pointer, Frame);
}

// Press and release each get a frame of their own, so they arrive as two separate steps.
void Click(Input& input)
{
    for (uint32_t pressed : {1u, 0u})
    {
        wl_proxy_marshal(input.pointer, Button, static_cast<uint32_t>(Now()),
                         static_cast<uint32_t>(BTN_LEFT), pressed);
        wl_proxy_marshal(input.pointer, Frame);
    }
}

// Takes over `fd`. One write may take only part of the text, so it goes on from where the last one
// stopped, and gives up on an error. The close is what tells the reader the text is complete, so
// it happens even when the text is empty or a write failed.
void Write(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size())
    {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote <= 0)
            break;
        done += static_cast<size_t>(wrote);
    }
    close(fd);
}

// A program asks for the clipboard's text. The type it asks for does not matter, as every type
// offered gets the same bytes. The descriptor belongs to this side from here on: Write closes it,
// or it waits in `answers`. With a delay of 500 at time 12000 the answer falls due at 12500.
void Send(void* data, wl_proxy*, const char*, int fd)
{
    auto* input = static_cast<Input*>(data);
    if (input->delay == 0)
        Write(fd, input->text);
    else
        input->answers.push_back({fd, input->delay < 0 ? -1 : Now() + input->delay});
}

// Another owner has replaced this source, or a later Copy of our own has. In the second case
// `input->source` already holds the new source when this arrives, so it is cleared only if it is
// still the cancelled one.
void Cancelled(void* data, wl_proxy* source)
{
    auto* input = static_cast<Input*>(data);
    if (input->source == source)
        input->source = nullptr;
    wl_proxy_marshal(source, 1); // destroy
    wl_proxy_destroy(source);
}

// libwayland calls these by the event's opcode, so they must stand in the order of SourceEvents,
// with the listener's data and the proxy ahead of the event's own arguments.
struct SourceListener
{
    void (*send)(void*, wl_proxy*, const char*, int);
    void (*cancelled)(void*, wl_proxy*);
};
const SourceListener SourceEventsListener = {Send, Cancelled};

// The helper reads no clipboard: the offers the compositor makes it, one a
// selection, are let go once the selection that names them has come.
// libwayland 1.21 keeps an offer destroyed before then for good.
void LetGo(std::vector<wl_proxy*>& offers)
{
    for (wl_proxy* offer : offers)
    {
        wl_proxy_marshal(offer, 1); // destroy
        wl_proxy_destroy(offer);
    }
    offers.clear();
}

// libwayland has already made the proxy for the new offer; it is kept so that LetGo can destroy it
// later.
void DataOffer(void* data, wl_proxy*, wl_proxy* offer)
{
    static_cast<Input*>(data)->offers.push_back(offer);
}

// The offer the event names came through DataOffer first, so it is in the list and goes with the
// rest. The same happens when the clipboard is empty and no offer is named.
void SelectionSet(void* data, wl_proxy*, wl_proxy*)
{
    LetGo(static_cast<Input*>(data)->offers);
}

void DeviceFinished(void*, wl_proxy*) {}

struct DeviceListener
{
    void (*dataOffer)(void*, wl_proxy*, wl_proxy*);
    void (*selection)(void*, wl_proxy*, wl_proxy*);
    void (*finished)(void*, wl_proxy*);
};
const DeviceListener DeviceEventsListener = {DataOffer, SelectionSet, DeviceFinished};

// Text and delay are set first, as Send reads them once requests come in. The types must all be
// offered before set_selection; the protocol forbids adding one later. The source of an earlier
// copy is not destroyed here but in Cancelled, when the compositor says it has been replaced.
void Copy(Input& input, long long delay, const std::string& text)
{
    input.text = text;
    input.delay = delay;
    input.source = wl_proxy_marshal_constructor(input.control, CreateSource, &SourceInterface,
                                                nullptr);
    // libwayland takes a listener as a plain array of function pointers, so the struct may hold
    // nothing else.
    wl_proxy_add_listener(input.source,
                          reinterpret_cast<void (**)(void)>(
                              const_cast<SourceListener*>(&SourceEventsListener)),
                          &input);
    for (const char* type : {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING",
                             "TEXT"})
        wl_proxy_marshal(input.source, Offer, type);
    wl_proxy_marshal(input.device, 0, input.source); // set_selection
}

// The answers now due from a slow owner.
void AnswerDue(Input& input)
{
    const long long now = Now();
    // Looks at every entry, as a later copy with a shorter delay can fall due before an older one.
    // Write closes the descriptor, so the entry must go with it. Those marked never are passed
    // over.
    for (auto it = input.answers.begin(); it != input.answers.end();)
        if (it->due >= 0 && it->due <= now)
        {
            Write(it->fd, input.text);
            it = input.answers.erase(it);
        }
        else
            ++it;
}

// The timeout for poll: the time to the earliest answer, 0 if it is overdue, or -1 to wait without
// limit when none will fall due. At 12000, with answers due at 12500, 12200 and never, it gives
// 200.
int NextDue(const Input& input)
{
    long long next = -1;
    for (const Answer& answer : input.answers)
        if (answer.due >= 0 && (next < 0 || answer.due < next))
            next = answer.due;
    return next < 0 ? -1 : static_cast<int>(std::max(0LL, next - Now()));
}

// Carries out one command and returns false if it is unknown or malformed, or if a key cannot be
// found. Keys sent before the one that failed are not taken back.
bool Run(Input& input, const std::string& line)
{
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb == "key")
    {
        std::string combo;
        while (words >> combo)
            if (!Combo(input, combo))
                return false;
        return true;
    }
    if (verb == "type")
    {
        // The text starts after "type " and its five characters, cut from the line itself so that
        // spaces in it are typed too.
        std::string text = line.size() > 5 ? line.substr(5) : "";
        // Each byte is taken as one character, so the text is to be ASCII.
        for (unsigned char c : text)
            if (!Stroke(input, xkb_utf32_to_keysym(c), {}))
                return false;
        return true;
    }
    if (verb == "point")
    {
        unsigned x = 0, y = 0;
        if (!(words >> x >> y))
            return false;
        Point(input, x, y);
        return true;
    }
    if (verb == "click")
    {
        Click(input);
        return true;
    }
    if (verb == "copy")
    {
        std::string how, text;
        long long delay = 0;
        words >> how;
        if (how == "after" && !(words >> delay))
            return false;
        if (how == "never")
            delay = -1;
        else if (how != "now" && how != "after")
            return false;
        // Drops the blanks before the text and keeps those within it: "copy after 500 a b" gives a
        // delay of 500 and the text "a b". With nothing left on the line the text is empty.
        words >> std::ws;
        std::getline(words, text);
        Copy(input, delay, text);
        return true;
    }
    return false;
}

// Lets go of all the helper holds, so a leak checker finds nothing left.
void Release(Input& input, wl_registry* registry)
{
    // The proxies go before the connection they belong to, and the objects before the managers
    // that made them. wl_proxy_destroy frees only this side and sends nothing; the compositor
    // drops its side when the connection closes.
    LetGo(input.offers);
    for (wl_proxy* proxy : {input.source, input.device, input.pointer, input.keyboard,
                            input.control, input.pointerManager, input.keyboardManager,
                            reinterpret_cast<wl_proxy*>(input.seat),
                            reinterpret_cast<wl_proxy*>(registry)})
        if (proxy)
            wl_proxy_destroy(proxy);
    xkb_state_unref(input.state);
    xkb_keymap_unref(input.keymap);
    wl_display_disconnect(input.display);
}

} // namespace

// Exits with 2 if it cannot be set up, with 1 if the connection or the wait fails after that, and
// with 0 when stdin ends.
int main(int argc, char** argv)
{
    Input input;
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: wl_input WIDTH HEIGHT\n");
        return 2;
    }
    input.width = static_cast<unsigned>(std::atoi(argv[1]));
    input.height = static_cast<unsigned>(std::atoi(argv[2]));
    input.display = wl_display_connect(nullptr);
    if (!input.display)
    {
        std::fprintf(stderr, "wl_input: no Wayland display\n");
        return 2;
    }
    wl_registry* registry = wl_display_get_registry(input.display);
    // The listener must be in place before the roundtrip, which is when the globals are announced
    // and Global binds them.
    wl_registry_add_listener(registry, &RegistryListener, &input);
    wl_display_roundtrip(input.display);
    if (!input.seat || !input.keyboardManager || !input.pointerManager || !input.control)
    {
        std::fprintf(stderr, "wl_input: the compositor lacks a seat, virtual keyboards, "
                             "virtual pointers or clipboard control\n");
        return 2;
    }
    if (!MakeKeyboard(input))
    {
        std::fprintf(stderr, "wl_input: no keymap\n");
        return 2;
    }
    input.pointer = wl_proxy_marshal_constructor(input.pointerManager, 0, &PointerInterface,
                                                 input.seat, nullptr);
    input.device = wl_proxy_marshal_constructor(input.control, GetDevice, &DeviceInterface,
                                                nullptr, input.seat);
    wl_proxy_add_listener(input.device,
                          reinterpret_cast<void (**)(void)>(
                              const_cast<DeviceListener*>(&DeviceEventsListener)),
                          &input);
    // Waits until the compositor has handled the requests that made the devices, so that "ready"
    // is not printed too early.
    if (wl_display_roundtrip(input.display) < 0)
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);

    // What has been read but does not yet end in a newline; a command may arrive split over
    // several reads.
    std::string pending;
    for (;;)
    {
        // Reading can be prepared only when no event is waiting in the queue, so those are
        // dispatched first. Once it succeeds, each way on must either read the events or cancel
        // the read.
        while (wl_display_prepare_read(input.display) != 0)
            wl_display_dispatch_pending(input.display);
        // Sends out the requests still in the buffer; otherwise poll could wait for a reply to
        // something the compositor never got.
        wl_display_flush(input.display);
        pollfd fds[] = {{wl_display_get_fd(input.display), POLLIN, 0}, {0, POLLIN, 0}};
        if (poll(fds, 2, NextDue(input)) < 0)
        {
            wl_display_cancel_read(input.display);
            return 1;
        }
        if (fds[0].revents & POLLIN)
        {
            // This only queues the events; the listeners run in the dispatch below.
            if (wl_display_read_events(input.display) < 0)
                return 1;
        }
        else
            wl_display_cancel_read(input.display);
        if (wl_display_dispatch_pending(input.display) < 0)
            return 1;
        AnswerDue(input);
        // A closed pipe may report a hangup without any data, and the read must still happen to
        // see the end.
        if (fds[1].revents & (POLLIN | POLLHUP))
        {
            char buffer[512];
            const ssize_t got = read(0, buffer, sizeof buffer);
            if (got <= 0) // the test has ended
            {
                Release(input, registry);
                return 0;
            }
            pending.append(buffer, static_cast<size_t>(got));
            // One read can bring several commands; each is run and answered before the next.
            for (size_t end; (end = pending.find('\n')) != std::string::npos;)
            {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                // The roundtrip is what makes "ok" mean that the compositor has handled the
                // command. It may dispatch events as well, Send among them, and it does its own
                // reading, so the read prepared above must be finished or cancelled by now.
                const bool done = Run(input, line) && wl_display_roundtrip(input.display) >= 0;
                std::printf("%s\n", done ? "ok" : "failed");
                // Into a pipe stdout is held back until its buffer fills, and the test would wait
                // for its answer.
                std::fflush(stdout);
            }
        }
    }
}
