/*
 * Finds windows by title and synthesises pointer and keyboard input through Xlib and XTest. Both
 * keyboard entry points turn their string into a list of keys for one sender, which looks the
 * keysyms up in a cached copy of the keyboard map, borrows spare keycodes for those missing and
 * sends presses and releases in batches. Xlib reports errors late and through one process-wide
 * handler, so the operations wrap their requests in a trap and ask it at the end. The constructor
 * opens the connection; while it is null, the other methods do nothing and return false or an
 * empty point.
 */
#include "platform/X11ScreenInput.h"

#include "platform/KeyString.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

// Xlib's macros (None, Bool, Status, ...) stay below every Qt header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
// Shared by all traps, because an Xlib error handler gets no argument of the caller's. Opening a
// trap resets it, so a trap opened inside another would wipe what the outer one had noted.
int 最近错误 = 0;
int 记下错误(Display*, XErrorEvent* e)
{
    最近错误 = e->error_code;
    return 0;
}

// While it lives, X errors are noted instead of ending the program.
class 错误陷阱 {
public:
    explicit 错误陷阱(Display* d) : d_(d)
    {
        // Requests are buffered and their errors arrive late. The round trip delivers those of
        // earlier requests to the previous handler, so that they are not counted against this
        // trap.
        XSync(d_, False);
        最近错误 = 0;
        old_ = XSetErrorHandler(记下错误);
    }
    ~错误陷阱()
    {
        // Errors of the last requests must arrive while this handler is still set; Xlib's default
        // handler would end the program on them.
        XSync(d_, False);
        XSetErrorHandler(old_);
    }
    bool 出错()
    {
        XSync(d_, False);
        return 最近错误 != 0;
    }

private:
    Display* d_;
    XErrorHandler old_;
};

// A key that is only pressed and released: its code and the level it gives the keysym at.
struct 键位 {
    KeyCode 码 = 0;
    int 级 = 0;  // 0 plain, 1 with Shift
};

struct 键事件 {
    KeyCode 码;
    bool 按下;
};

KeySym 命名键符号(const QString& name)
{
    static const std::map<QString, KeySym> table = {
        {QStringLiteral("BACKSPACE"), XK_BackSpace}, {QStringLiteral("BREAK"), XK_Break},
        {QStringLiteral("CAPSLOCK"), XK_Caps_Lock},  {QStringLiteral("DELETE"), XK_Delete},
        {QStringLiteral("DOWN"), XK_Down},           {QStringLiteral("END"), XK_End},
        {QStringLiteral("ENTER"), XK_Return},        {QStringLiteral("ESC"), XK_Escape},
        {QStringLiteral("HELP"), XK_Help},           {QStringLiteral("HOME"), XK_Home},
        {QStringLiteral("INSERT"), XK_Insert},       {QStringLiteral("LEFT"), XK_Left},
        {QStringLiteral("NUMLOCK"), XK_Num_Lock},    {QStringLiteral("PGDN"), XK_Page_Down},
        {QStringLiteral("PGUP"), XK_Page_Up},        {QStringLiteral("PRTSC"), XK_Print},
        {QStringLiteral("RIGHT"), XK_Right},         {QStringLiteral("SCROLLLOCK"), XK_Scroll_Lock},
        {QStringLiteral("TAB"), XK_Tab},             {QStringLiteral("UP"), XK_Up},
        {QStringLiteral("ADD"), XK_KP_Add},          {QStringLiteral("SUBTRACT"), XK_KP_Subtract},
        {QStringLiteral("MULTIPLY"), XK_KP_Multiply}, {QStringLiteral("DIVIDE"), XK_KP_Divide},
    };
    if (const auto it = table.find(name); it != table.end()) return it->second;
    // F5 has n = 5 and gives XK_F1 + 4, which is XK_F5. F17, or F followed by other text, falls
    // through to NoSymbol, and 发送 then refuses the whole list.
    if (name.startsWith('F')) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 16) return XK_F1 + (n - 1);
    }
    return NoSymbol;
}

// The keysym that types the character; NoSymbol for one that cannot be typed.
KeySym 字符符号(char32_t c)
{
    if (c == U'\n' || c == U'\r') return XK_Return;
    if (c == U'\t') return XK_Tab;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) return NoSymbol;
    // Keysyms of Latin-1 equal the code point, é being 0xE9. The rest use the X convention of
    // 0x01000000 plus the code point, so 中 (U+4E2D) is 0x01004E2D. A key that the map lists under
    // an older keysym for the character is not matched, and a spare key is used instead.
    if (c < 0x100) return c;
    return 0x01000000 | c;
}

bool 是ASCII字母(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
}  // namespace

struct X11屏幕输入::内部 {
    Display* d = nullptr;
    // 映射 holds one row of 每码 keysyms for each code from 最小码 to 最大码. The numbers and the rows
    // belong together and mean nothing until 读映射 has filled them.
    int 最小码 = 0, 最大码 = 0, 每码 = 0;
    std::vector<KeySym> 映射;           // the keyboard map as the server holds it
    std::map<KeyCode, qint64> 借用;      // spare keys given a character of ours: when each was last pressed
    QElapsedTimer 时钟;

    Atom 原子(const char* name) const { return XInternAtom(d, name, False); }
    Window 根() const { return DefaultRootWindow(d); }

    std::vector<unsigned long> 属性列表(Window w, Atom prop, Atom type) const
    {
        Atom actual = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> out;
        if (XGetWindowProperty(d, w, prop, 0, 1 << 16, False, type, &actual, &format, &n, &after, &data) == Success &&
            data && actual == type && format == 32) {
            // Xlib hands items of format 32 over as longs, 8 bytes each on 64-bit Linux, so
            // reading them as 32-bit integers would split each item in two.
            const auto* p = reinterpret_cast<const unsigned long*>(data);
            out.assign(p, p + n);
        }
        if (data) XFree(data);
        return out;
    }

    QString 标题(Window w) const
    {
        const Atom utf8 = 原子("UTF8_STRING");
        Atom actual = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, w, 原子("_NET_WM_NAME"), 0, 1 << 16, False, utf8, &actual, &format, &n, &after, &data) ==
                Success &&
            data && actual == utf8 && format == 8) {
            const QString title = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(n));
            XFree(data);
            return title;
        }
        if (data) XFree(data);
        QString title;
        XTextProperty text{};
        if (XGetWMName(d, w, &text) && text.value) {
            char** list = nullptr;
            int count = 0;
            if (Xutf8TextPropertyToTextList(d, &text, &list, &count) >= Success && list && count > 0)
                title = QString::fromUtf8(list[0]);
            if (list) XFreeStringList(list);
            XFree(text.value);
        }
        return title;
    }

    // Whether a window manager runs and says it supports the feature.
    bool 管理器支持(const char* feature) const
    {
        // The root's property names a window which, while the manager runs, carries the same
        // property naming itself. That window may be gone, and asking it then raises an X error,
        // so callers keep a 错误陷阱 open.
        const auto check = 属性列表(根(), 原子("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
        if (check.empty()) return false;
        const auto self = 属性列表(Window(check.front()), 原子("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
        if (self.empty() || self.front() != check.front()) return false;  // left behind by a manager gone
        const auto supported = 属性列表(根(), 原子("_NET_SUPPORTED"), XA_ATOM);
        return std::find(supported.begin(), supported.end(), 原子(feature)) != supported.end();
    }

    // The top-level windows that show, topmost first: the window manager's clients when it lists
    // them (minimised ones too), else the root's mapped children and the program windows their
    // frames hold.
    std::vector<Window> 顶层窗口() const
    {
        std::vector<Window> out;
        if (管理器支持("_NET_CLIENT_LIST_STACKING") || 管理器支持("_NET_CLIENT_LIST")) {
            auto list = 属性列表(根(), 原子("_NET_CLIENT_LIST_STACKING"), XA_WINDOW);
            if (list.empty()) list = 属性列表(根(), 原子("_NET_CLIENT_LIST"), XA_WINDOW);
            for (auto it = list.rbegin(); it != list.rend(); ++it) out.push_back(Window(*it));
            return out;
        }
        const Atom wmState = 原子("WM_STATE");
        Window root = 0, parent = 0;
        Window* kids = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d, 根(), &root, &parent, &kids, &n)) return out;
        for (unsigned i = n; i-- > 0;) {
            XWindowAttributes a{};
            if (!XGetWindowAttributes(d, kids[i], &a) || a.map_state != IsViewable || a.c_class != InputOutput) continue;
            out.push_back(kids[i]);
            Window* inner = nullptr;
            unsigned m = 0;
            if (XQueryTree(d, kids[i], &root, &parent, &inner, &m)) {
                for (unsigned j = m; j-- > 0;) {
                    Atom type = 0;
                    int format = 0;
                    unsigned long items = 0, after = 0;
                    unsigned char* data = nullptr;
                    // Window managers put WM_STATE on the client windows inside their frames. Its
                    // value does not matter here: a type other than 0 shows that the property
                    // exists.
                    if (XGetWindowProperty(d, inner[j], wmState, 0, 2, False, AnyPropertyType, &type, &format, &items,
                                           &after, &data) == Success &&
                        type != 0)
                        out.push_back(inner[j]);
                    if (data) XFree(data);
                }
                if (inner) XFree(inner);
            }
        }
        if (kids) XFree(kids);
        return out;
    }

    std::optional<Window> 查找窗口(const QString& title) const
    {
        错误陷阱 trap(d);  // a window may go while it is looked at
        for (const Window w : 顶层窗口())
            if (标题(w) == title) return w;
        return std::nullopt;
    }

    void 读映射()
    {
        XDisplayKeycodes(d, &最小码, &最大码);
        KeySym* map = XGetKeyboardMapping(d, KeyCode(最小码), 最大码 - 最小码 + 1, &每码);
        映射.assign(map, map + std::size_t(最大码 - 最小码 + 1) * std::size_t(每码));
        XFree(map);
    }

    KeySym 符号(int code, int level) const
    {
        // With 最小码 8 and 每码 7, code 10 at level 1 is entry (10 - 8) * 7 + 1 = 15. A level the map
        // lacks reads as NoSymbol.
        return level < 每码 ? 映射[std::size_t(code - 最小码) * std::size_t(每码) + std::size_t(level)] : NoSymbol;
    }

    std::optional<键位> 查找键(KeySym ks) const
    {
        // All codes are tried at the plain level before Shift is considered, so a key that types
        // the character by itself wins. Higher levels, such as those reached with AltGr, are not
        // searched; their characters go through a spare key.
        for (int level = 0; level < 2; ++level)
            for (int code = 最小码; code <= 最大码; ++code)
                if (符号(code, level) == ks) return 键位{KeyCode(code), level};
        return std::nullopt;
    }

    std::optional<KeyCode> 空闲码() const
    {
        for (int code = 最大码; code >= 最小码; --code) {
            bool empty = true;
            for (int level = 0; level < 每码 && empty; ++level) empty = 符号(code, level) == NoSymbol;
            if (empty) return KeyCode(code);
        }
        return std::nullopt;
    }

    // A spare key made to give the keysym. The one pressed longest ago is taken again when none
    // is free, but not one of `taken`, and not before the programs that saw it pressed have had
    // time to read the map it was pressed with.
    std::optional<KeyCode> 借键(KeySym ks, const std::set<KeyCode>& taken)
    {
        std::optional<KeyCode> code = 空闲码();
        if (!code) {
            qint64 oldest = std::numeric_limits<qint64>::max();
            for (const auto& [c, used] : 借用)
                if (!taken.count(c) && used < oldest) {
                    oldest = used;
                    code = c;
                }
            if (!code) return std::nullopt;
            // A key last pressed at 1000 ms, with the clock at 1120, leaves 1000 + 300 - 1120 =
            // 180 ms to wait. The local event loop keeps the program's other events running
            // meanwhile.
            const qint64 left = oldest + 300 - 时钟.elapsed();
            if (left > 0) {
                QEventLoop loop;
                QTimer::singleShot(int(left), &loop, &QEventLoop::quit);
                loop.exec();
            }
        }
        // Both levels get the keysym. With the second left empty, X would take a letter as a pair
        // of lower and upper case, and a key borrowed for a capital would type the small letter.
        KeySym pair[2] = {ks, ks};
        XChangeKeyboardMapping(d, *code, 2, pair, 1);
        XSync(d, False);
        借用[*code] = 时钟.elapsed();
        读映射();
        return code;
    }

    void 发出(std::vector<键事件>& events)
    {
        for (const 键事件& e : events) {
            XTestFakeKeyEvent(d, e.码, e.按下 ? True : False, CurrentTime);
            if (const auto it = 借用.find(e.码); it != 借用.end()) it->second = 时钟.elapsed();
        }
        XSync(d, False);
        events.clear();
    }

    // Works in two passes. The first turns each key into a keysym and checks that the modifiers,
    // and a spare key if one is needed, can be had, so a list refused there has sent nothing. The
    // second builds the events, which are held back until the end or until a borrowed key has to
    // be used again.
    bool 发送(const QList<按键>& keys)
    {
        struct 待发 {
            KeySym 符号;
            unsigned 修饰;
            bool 按键名;  // a letter under Ctrl or Alt names its key: no Shift of its own
        };
        std::vector<待发> list;
        for (const 按键& k : keys) {
            if (!k.名称.isEmpty()) {
                list.push_back({命名键符号(k.名称), k.修饰, false});
            } else if ((k.修饰 & (Ctrl键 | Alt键)) && 是ASCII字母(k.字符)) {
                list.push_back({KeySym(QChar::toLower(k.字符)), k.修饰, true});
            } else {
                list.push_back({字符符号(k.字符), k.修饰, false});
            }
            if (list.back().符号 == NoSymbol) return false;
        }
        读映射();
        const auto ctrl = 查找键(XK_Control_L), shift = 查找键(XK_Shift_L), alt = 查找键(XK_Alt_L);
        bool spareNeeded = false;
        for (const 待发& k : list) {
            if (((k.修饰 & Ctrl键) && !ctrl) || ((k.修饰 & Alt键) && !alt) || ((k.修饰 & Shift键) && !shift)) return false;
            spareNeeded = spareNeeded || !查找键(k.符号);
        }
        if (spareNeeded && !空闲码() && 借用.empty()) return false;

        错误陷阱 trap(d);
        std::vector<键事件> events;
        std::set<KeyCode> taken;
        for (const 待发& k : list) {
            std::optional<键位> key = 查找键(k.符号);
            if (!key) {
                std::optional<KeyCode> code = 借键(k.符号, taken);
                if (!code) {
                    // The borrowed keys are all in use by events still waiting, and giving one a
                    // new character now would change what those type. Sending them first frees the
                    // keys; 借键 then waits until the oldest has rested long enough.
                    发出(events);
                    taken.clear();
                    code = 借键(k.符号, taken);
                }
                if (!code) return false;
                key = 键位{*code, 0};
            }
            if (key->级 == 1 && !k.按键名 && !shift) return false;
            taken.insert(key->码);
            std::vector<KeyCode> mods;
            if (k.修饰 & Ctrl键) mods.push_back(ctrl->码);
            if (k.修饰 & Alt键) mods.push_back(alt->码);
            // Shift is added once, whether asked for or needed for the level. A capital A on a key
            // with a at level 0 and A at level 1 becomes Shift down, key down, key up, Shift up.
            if ((k.修饰 & Shift键) || (key->级 == 1 && !k.按键名)) mods.push_back(shift->码);
            for (const KeyCode m : mods) events.push_back({m, true});
            events.push_back({key->码, true});
            events.push_back({key->码, false});
            for (auto it = mods.rbegin(); it != mods.rend(); ++it) events.push_back({*it, false});
        }
        发出(events);
        return !trap.出错();
    }
};

X11屏幕输入::X11屏幕输入() : d_(std::make_unique<内部>())
{
    d_->时钟.start();
    d_->d = XOpenDisplay(nullptr);
    if (!d_->d) return;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d_->d, &event, &error, &major, &minor)) {
        XCloseDisplay(d_->d);
        d_->d = nullptr;
    }
}

X11屏幕输入::~X11屏幕输入()
{
    if (!d_->d) return;
    // The keyboard map belongs to the server and outlives this connection. Emptying the borrowed
    // codes makes them spare again for other programs; XCloseDisplay sends the pending requests.
    KeySym none[2] = {NoSymbol, NoSymbol};
    for (const auto& [code, used] : d_->借用) XChangeKeyboardMapping(d_->d, code, 2, none, 1);
    XCloseDisplay(d_->d);
}

bool X11屏幕输入::可用() const { return d_->d != nullptr; }

bool X11屏幕输入::有窗口(const QString& 标题) { return d_->d && d_->查找窗口(标题).has_value(); }

bool X11屏幕输入::激活窗口(const QString& 标题)
{
    if (!d_->d) return false;
    const std::optional<Window> w = d_->查找窗口(标题);
    if (!w) return false;
    错误陷阱 trap(d_->d);
    if (d_->管理器支持("_NET_ACTIVE_WINDOW")) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = *w;
        e.xclient.message_type = d_->原子("_NET_ACTIVE_WINDOW");
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2;  // asked for by the user's tools, which managers do not refuse
        e.xclient.data.l[1] = CurrentTime;
        // The message goes to the root window with the two substructure masks, which is how a
        // window manager receives such requests.
        XSendEvent(d_->d, d_->根(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    } else {
        XRaiseWindow(d_->d, *w);
        XSetInputFocus(d_->d, *w, RevertToParent, CurrentTime);
    }
    // True means that the server raised no error; a window manager may still decline the request
    // or act on it later.
    return !trap.出错();
}

bool X11屏幕输入::移动指针(int x, int y)
{
    if (!d_->d) return false;
    错误陷阱 trap(d_->d);
    XTestFakeMotionEvent(d_->d, -1, x, y, CurrentTime);
    return !trap.出错();
}

bool X11屏幕输入::相对移动(int dx, int dy)
{
    if (!d_->d) return false;
    const QPoint at = 指针位置();
    // The sum is taken in 64 bits: from x = 100 a move by 2147483647 gives 2147483747, which is
    // held at the largest int where int arithmetic would overflow.
    auto 限 = [](qint64 v) { return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())); };
    return 移动指针(限(qint64(at.x()) + dx), 限(qint64(at.y()) + dy));
}

QPoint X11屏幕输入::指针位置()
{
    if (!d_->d) return {};
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(d_->d, d_->根(), &root, &child, &rx, &ry, &wx, &wy, &mask);
    return {rx, ry};
}

bool X11屏幕输入::按下左键()
{
    if (!d_->d) return false;
    错误陷阱 trap(d_->d);
    XTestFakeButtonEvent(d_->d, 1, True, CurrentTime);
    return !trap.出错();
}

bool X11屏幕输入::松开左键()
{
    if (!d_->d) return false;
    错误陷阱 trap(d_->d);
    XTestFakeButtonEvent(d_->d, 1, False, CurrentTime);
    return !trap.出错();
}

bool X11屏幕输入::发送按键(const QString& 键串)
{
    if (!d_->d) return false;
    const std::optional<QList<按键>> keys = 解析键串(键串);
    return keys && d_->发送(*keys);
}

bool X11屏幕输入::键入文本(const QString& 文本)
{
    if (!d_->d) return false;
    QList<按键> keys;
    QString text = 文本;
    // CR and LF each type Return, so a CR LF pair left alone would press it twice.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const uint c : text.toUcs4()) keys.append(按键{QString(), char32_t(c), 无修饰});
    return d_->发送(keys);
}
