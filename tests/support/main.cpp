#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>

int main(int argc, char** argv) {
    // For this program and the clients that it launches: no window on the developer's screen, and
    // no proxy between them and the servers on loopback.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("no_proxy", "*", 1);
    std::signal(SIGPIPE, SIG_IGN);

    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
