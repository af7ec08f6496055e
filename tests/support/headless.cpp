#include "tests/support/headless.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tests::support {

namespace {
// The process's own settings folder, removed as the process ends.
std::string configFolder;
void removeConfigFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(configFolder, ignored);
}
} // namespace

void prepareHeadlessEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Without one Qt only warns, on every start.
        const std::string dir = "/tmp/blgrowth-runtime-" + std::to_string(getuid());
        mkdir(dir.c_str(), 0700);
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir));
    }
    // What the window remembers goes to a folder of this process's own,
    // empty at its start: every run begins with the window's defaults,
    // whatever the user's own settings say.
    char config[] = "/tmp/blgrowth-config-XXXXXX";
    if (mkdtemp(config)) {
        configFolder = config;
        std::atexit(removeConfigFolder);
        qputenv("XDG_CONFIG_HOME", QByteArray(config));
    }
}

} // namespace tests::support
