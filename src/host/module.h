// One load of the module: its session, its data modules and its screen, in the order in which they
// are made. Nothing of it outlives the unload.
#pragma once

#include "controls/box_prompts.h"
#include "host/host_parameters.h"
#include "platform/widgets/spanish_interface.h"
#include "vacation/screen/vacation_screen.h"

namespace pelvar {

// A form with a session of its own. The host may destroy the form first, once it is its child.
class HostedForm {
public:
    // With a program, its log-in starts at once, while the rest is made.
    explicit HostedForm(const HostParameters& parameters, const QString& program = {});
    virtual ~HostedForm();

    TfrmFormaMaestro* form() const { return form_; }
    // Makes the form, runs its start-up and shows it, however that ends.
    void open();
    // Runs the form's close handler, and destroys it.
    void close();

protected:
    virtual TfrmFormaMaestro* createForm();
    void destroyForm();

    Session& session() { return session_; }

private:
    SpanishInterface spanish_;
    MessageBoxPrompts prompts_;
    Session session_{prompts_};
    QPointer<TfrmFormaMaestro> form_;
};

class VacationModule : public HostedForm {
public:
    explicit VacationModule(const HostParameters& parameters)
        : HostedForm(parameters, TFrmNmZelvo::kProgram) {}
    ~VacationModule() override { destroyForm(); }

private:
    TfrmFormaMaestro* createForm() override;

    TDtmNmZelvo DtmNmZelvo{session()};
    TDtmReporte DtmReporte{session(), DtmNmZelvo};
    TDtmGnArbol DtmGnArbol{session().DCOMCnction};
};

}  // namespace pelvar
