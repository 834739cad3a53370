// The functions that a host calls by name. Texts are null-terminated UTF-16, and each plain entry
// behaves like its W twin. All run on the host's interface thread, and none lets an error out.
#include <QApplication>
#include <QWindow>

#include "host/module.h"
#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "platform/system/library.h"
#include "platform/widgets/message_boxes.h"

namespace {

using namespace pelvar;
using Text = const char16_t*;

constexpr char16_t kPublicKeyToken[] = u"" PELVAR_PUBLIC_KEY_TOKEN;
// What the host's own frame takes of the size that it gives.
constexpr int kFrameHeight = 18;
constexpr int kFrameWidth = 2;

struct Loaded {
    HostParameters parameters;
    std::unique_ptr<VacationModule> module;
    std::vector<std::unique_ptr<HostedForm>> bareForms;
};

// Not a static object: widgets must go before the application does, and not after it.
Loaded* loaded = nullptr;

void release() {
    delete std::exchange(loaded, nullptr);
    qRemovePostRoutine(release);
    setErrorHandler({});
    formats::setShortDate({});
}

Loaded& attach() {
    if (!loaded) {
        loaded = new Loaded;
        qAddPostRoutine(release);
        setFallbackErrorHandler([](const std::exception& error) {
            showError(nullptr, messageOf(error), applicationTitle());
        });
    }
    return *loaded;
}

QWidget* screen() {
    return loaded && loaded->module ? loaded->module->form() : nullptr;
}

QString textOf(Text text) {
    return text ? QString::fromUtf16(text) : QString();
}

int integerOf(Text text) {
    bool isInteger = false;
    const int number = textOf(text).toInt(&isInteger);
    if (!isInteger)
        throw ConversionError('\'' + textOf(text) + "' no es un valor entero válido");
    return number;
}

int sizeLess(int size, int frame) {
    return std::clamp(size, frame, QWIDGETSIZE_MAX) - frame;
}

Text give(Text* target, Text text) {
    if (target)
        *target = text;
    return text;
}

}  // namespace

PELVAR_EXPORT void ZumUnLoadDll() {
    if (!loaded)
        return;
    guarded([] {
        if (loaded->module)
            loaded->module->close();
    });
    release();
}

PELVAR_EXPORT WId ZumLoadDllW(Text, Text protocol, Text sessionText, Text server, Text user,
                              Text password, Text rights, Text filter, Text versionAndDate) {
    if (loaded && loaded->module)
        ZumUnLoadDll();
    guarded([&] {
        Loaded& load = attach();
        load.parameters = {textOf(protocol), textOf(sessionText),   textOf(server),
                           textOf(user),     textOf(password),      textOf(rights),
                           textOf(filter),   textOf(versionAndDate)};
        load.module = std::make_unique<VacationModule>(load.parameters);
        load.module->open();
    });
    return screen() ? screen()->winId() : 0;
}

PELVAR_EXPORT WId ZumLoadDll(Text ignored, Text protocol, Text sessionText, Text server, Text user,
                             Text password, Text rights, Text filter, Text versionAndDate) {
    return ZumLoadDllW(ignored, protocol, sessionText, server, user, password, rights, filter,
                       versionAndDate);
}

// A bare master form, owned by the given window and by the module, on the values of the last load.
PELVAR_EXPORT QWidget* PFormCreate(WId owner) {
    QWidget* form = nullptr;
    guarded([&] {
        Loaded& load = attach();
        HostedForm& hosted =
            *load.bareForms.emplace_back(std::make_unique<HostedForm>(load.parameters));
        hosted.open();
        form = hosted.form();
        if (const QWidget* window = QWidget::find(owner))
            form->windowHandle()->setTransientParent(window->window()->windowHandle());
    });
    return form;
}

PELVAR_EXPORT void CambiarAltura(int height) {
    if (screen())
        screen()->setMaximumHeight(sizeLess(height, kFrameHeight));
}

PELVAR_EXPORT void CambiarTamano(int height, int width) {
    if (screen())
        screen()->setMaximumSize(sizeLess(width, kFrameWidth), sizeLess(height, kFrameHeight));
}

PELVAR_EXPORT void CambiarTamanoW(Text height, Text width) {
    if (screen())
        guarded([&] { CambiarTamano(integerOf(height), integerOf(width)); });
}

// The texts live as long as the module.
PELVAR_EXPORT Text getServerGuidNetW(Text* guid) {
    return give(guid, kLocalServerClass.guid);
}

PELVAR_EXPORT Text getServerNameNetW(Text* name) {
    return give(name, kLocalServerClass.name);
}

PELVAR_EXPORT Text getServerPublicTW(Text* token) {
    return give(token, kPublicKeyToken);
}

PELVAR_EXPORT Text getServerGuidNet(Text* guid) {
    return getServerGuidNetW(guid);
}

PELVAR_EXPORT Text getServerNameNet(Text* name) {
    return getServerNameNetW(name);
}

PELVAR_EXPORT Text getServerPublicT(Text* token) {
    return getServerPublicTW(token);
}
