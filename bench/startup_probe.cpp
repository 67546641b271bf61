// Starts a program on the X server and times it to its window mapped and painted; then,
// if asked, lets it run a while and reads its CPU time and peak memory from /proc.
// Usage: startup_probe [--hold SECONDS] RRGGBB -- COMMAND [ARGS...]
// RRGGBB is the colour the window's corners show once painted. Needs a window manager
// (the window is found through _NET_CLIENT_LIST and _NET_WM_PID).
// Prints: seconds to painted, CPU seconds during the hold, peak resident KiB.
#include <xcb/xcb.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// XCB hands out replies from malloc() that the caller must free. A null reply, meaning a failed
// request, is fine here: unique_ptr does not call its deleter on null.
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> own(T *reply)
{
    return Reply<T>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    auto reply = own(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Gives an empty list when the property is missing or not made of 32-bit items. The 4096 counts
// 32-bit units, while the value length comes back in bytes, hence the division by 4. The values
// are copied out because the reply is freed on return.
std::vector<uint32_t> cardinals(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property)
{
    auto reply = own(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_ATOM_ANY, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<uint32_t *>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// Matches the process started by main() and no descendant: a COMMAND that is a script must exec
// the program, or the window carries another process id and the probe runs into its time limit.
// The atoms are static because the polling loop calls this repeatedly.
xcb_window_t findWindow(xcb_connection_t *c, xcb_window_t root, pid_t pid)
{
    static const xcb_atom_t clients = atom(c, "_NET_CLIENT_LIST");
    static const xcb_atom_t wmPid = atom(c, "_NET_WM_PID");
    for (const uint32_t window : cardinals(c, root, clients)) {
        const auto owner = cardinals(c, window, wmPid);
        if (!owner.empty() && pid_t(owner[0]) == pid)
            return window;
    }
    return XCB_WINDOW_NONE;
}

bool pixelIs(xcb_connection_t *c, xcb_window_t window, int x, int y, uint32_t rgb)
{
    auto image = own(xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(x), int16_t(y), 1, 1,
                         ~0u),
        nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < 4)
        return false;
    uint32_t pixel;
    std::memcpy(&pixel, xcb_get_image_data(image.get()), 4);
    // The top byte of the pixel is not part of the colour and may be set, so only the low 24 bits
    // are compared with RRGGBB.
    return (pixel & 0xFFFFFFu) == rgb;
}

// Mapped, and the four corners of its client area show the painted colour.
bool painted(xcb_connection_t *c, xcb_window_t window, uint32_t rgb)
{
    auto attributes =
        own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return false;
    auto geometry = own(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry)
        return false;
    // One pixel in from the far edge, as 1 is from the near one: in a window 577 wide the last
    // column is 576 and this gives 575.
    const int right = geometry->width - 2;
    const int bottom = geometry->height - 2;
    return pixelIs(c, window, 1, 1, rgb) && pixelIs(c, window, right, 1, rgb)
           && pixelIs(c, window, 1, bottom, rgb) && pixelIs(c, window, right, bottom, rgb);
}

// CPU time of every thread of the process, in seconds.
double cpuSeconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return 0;
    while (dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        // The first number in schedstat is the time spent on the CPU in nanoseconds. A thread that
        // ends between the listing and this read yields no number and is skipped.
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        unsigned long long nanoseconds = 0;
        if (stat >> nanoseconds)
            total += double(nanoseconds) / 1e9;
    }
    closedir(dir);
    return total;
}

long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // atol() skips the blanks after the six characters of the label and stops at the unit. The
        // value is the peak since the process started, not just during the hold.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    double hold = 0;
    int arg = 1;
    if (arg + 1 < argc && std::strcmp(argv[arg], "--hold") == 0) {
        hold = std::atof(argv[arg + 1]);
        arg += 2;
    }
    // At least one word must follow "--". With no --hold that means argv[1] is the colour, argv[2]
    // the dashes and argv[3] the program.
    if (arg + 2 >= argc || std::strcmp(argv[arg + 1], "--") != 0) {
        std::fputs("usage: startup_probe [--hold SECONDS] RRGGBB -- COMMAND [ARGS...]\n", stderr);
        return 2;
    }
    const auto rgb = uint32_t(std::strtoul(argv[arg], nullptr, 16));
    char **command = argv + arg + 2;

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fputs("startup_probe: no X server\n", stderr);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    // Taken before fork(), so that creating the process and loading the program count as startup.
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(command[0], command);
        // Reached only if execvp() failed. _exit() leaves without running the exit handlers or
        // flushing the stdio buffers copied from the parent.
        _exit(127);
    }
    xcb_window_t window = XCB_WINDOW_NONE;
    while (window == XCB_WINDOW_NONE || !painted(c, window, rgb)) {
        // With WNOHANG, waitpid() returns 0 while the child runs, so any other value ends the wait
        // early.
        if (Clock::now() - start > std::chrono::seconds(20) || waitpid(pid, nullptr, WNOHANG)) {
            std::fputs("startup_probe: no painted window\n", stderr);
            kill(pid, SIGKILL);
            return 1;
        }
        if (window == XCB_WINDOW_NONE)
            window = findWindow(c, root, pid);
        // The polling pause limits the precision: the time printed can be late by about this much
        // plus the X round trips.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double startup = std::chrono::duration<double>(Clock::now() - start).count();

    const double cpuBefore = cpuSeconds(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(hold));
    const double cpu = cpuSeconds(pid) - cpuBefore;
    // Must be read before the kill, while the process still has its entries in /proc.
    const long peak = peakResidentKiB(pid);

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(c);
    std::printf("%.4f %.4f %ld\n", startup, cpu, peak);
    return 0;
}
