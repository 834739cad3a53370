/*
 * Drives the built module as a host program would: it loads the library, calls entry points by
 * name and then works the widgets of the window it gets back. A query is answered through the
 * dialog that a click on that window opens, and the state of the screen is read by widget name. A
 * separate helper lays out a copy of the module in the test's home, whose path can serve as
 * HostValues::folder.
 */
#include "support/test_module.h"

#include <QAction>
#include <QDir>

#include "platform/system/library.h"

namespace pelvar::test {
namespace {

using Text = const char16_t*;

constexpr char kModuleFile[] = "CNmZelvo.qvtm";

}  // namespace

LoadedModule::LoadedModule(const TestServer& server, const HostValues& values)
    : library_(
          QDir(values.folder.isEmpty() ? moduleDirectory() : values.folder).filePath(kModuleFile)) {
    // Only the name is checked when it is resolved, so this signature must match the library's by
    // hand.
    auto* load = entry<WId(Text, Text, Text, Text, Text, Text, Text, Text, Text)>("ZumLoadDllW");
    if (!load)
        throw Error(library_.errorString());
    screen = QWidget::find(load(u"", wide(server.protocol()), u"sesión", wide(server.address()),
                                wide(values.user), wide(values.password), wide(values.rights),
                                wide("x \"" + values.filter + '"'), u"9.1;15/03/2024"));
    // Throwing from here skips the destructor, so ZumUnLoadDll is not called for a load that gave
    // no window.
    if (!screen)
        throw Error("the module gave no window");
    activate(screen);
}

// The destructor calls this as well, so after an explicit unload the entry point runs a second
// time.
void LoadedModule::unload() {
    entry<void()>("ZumUnLoadDll")();
}

void LoadedModule::query(User& user,
                         const std::vector<std::pair<QString, QString>>& expressions) const {
    // Registered before the click that opens the dialog. It captures by reference, so it must have
    // run by the time query returns.
    user.onDialog("VxQBE", [&](QWidget* dialog) {
        click(dialog, "SpdBttnLimpiar");
        for (const auto& [label, expression] : expressions)
            fill(dialog, "Edit1", label + '\t' + expression);
        click(dialog, "SpdBttnAceptar");
    });
    click(screen, "DBQbe1");
    if (expressions.empty()) {
        EXPECT_EQ(user.takeTexts(), QStringList("Consulta Todos los Registros ?"));
    }
}

QString LoadedModule::text(const QString& name) const {
    return child(screen, name)->property("text").toString();
}

QStringList LoadedModule::usable(const QStringList& names) const {
    QStringList result;
    for (const QString& name : names) {
        // A name is tried as a menu entry first, and as a widget only when there is no such
        // action.
        const auto* entry = screen->findChild<QAction*>(name);
        if (entry ? entry->isVisible() && entry->isEnabled()
                  : child(screen, name)->isVisible() && child(screen, name)->isEnabled())
            result << name;
    }
    return result;
}

// All calls in a test share one folder and QFile::copy does not overwrite, so a library name that
// is already there makes this throw.
QString installModule(const std::vector<std::pair<QString, QString>>& libraries) {
    const QDir built(moduleDirectory());
    const QDir folder(scratchPath("installed"));
    folder.mkpath(".");
    QFile::copy(built.filePath(kModuleFile), folder.filePath(kModuleFile));
    QFile::copy(built.filePath("VxNmZelvoBD.so"), folder.filePath("VxNmZelvoBD.so"));
    for (const auto& [file, name] : libraries)
        if (!QFile::copy(built.filePath(file), folder.filePath(name)))
            throw Error("cannot copy " + file);
    return folder.path();
}

}  // namespace pelvar::test
