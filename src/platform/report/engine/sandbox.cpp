/*
 * Loads the script library at the first call and keeps its factory for later ones; a null sandbox
 * from the factory becomes an Error.
 */
#include "platform/report/engine/sandbox.h"

#include "platform/core/error.h"
#include "platform/system/library.h"

namespace pelvar::report {

std::unique_ptr<Sandbox> Sandbox::create(std::chrono::milliseconds timeLimit) {
    // If loading throws, the static stays unset and the next call tries again.
    static SandboxFactory& factory =
        Library("report_script.dll")
            .required<SandboxFactory>(kSandboxEntry, "el intérprete de los reportes");
    std::unique_ptr<Sandbox> sandbox(factory(int(timeLimit.count())));
    if (!sandbox)
        throw Error("No fue posible iniciar el intérprete de los reportes.");
    return sandbox;
}

}  // namespace pelvar::report
