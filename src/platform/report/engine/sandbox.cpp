#include "platform/report/engine/sandbox.h"

#include "platform/core/error.h"
#include "platform/system/library.h"

namespace pelvar::report {

std::unique_ptr<Sandbox> Sandbox::create(std::chrono::milliseconds timeLimit) {
    static SandboxFactory* const factory =
        Library("report_script.dll").entry<SandboxFactory>(kSandboxEntry);
    if (!factory)
        throw Error("No fue posible cargar el intérprete de los reportes (" +
                    Library::pathOf("report_script.dll") + ").");
    std::unique_ptr<Sandbox> sandbox(factory(int(timeLimit.count())));
    if (!sandbox)
        throw Error("No fue posible iniciar el intérprete de los reportes.");
    return sandbox;
}

}  // namespace pelvar::report
