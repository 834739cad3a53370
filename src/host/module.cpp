#include "host/module.h"

#include "framework/start_up.h"
#include "platform/core/error.h"
#include "platform/widgets/screen_ahead.h"

namespace pelvar {

HostedForm::HostedForm(const HostParameters& parameters, const QString& program) {
    parameters.storeIn(session_);
    if (!program.isEmpty())
        logInAhead(session_, program);
    prepareScreenAhead();
}

HostedForm::~HostedForm() {
    destroyForm();
}

void HostedForm::open() {
    form_ = createForm();
    guarded([this] { form_->FormCreate(); });
    form_->show();
}

void HostedForm::close() {
    if (form_)
        form_->closeForGood();
    destroyForm();
}

void HostedForm::destroyForm() {
    delete form_;
}

TfrmFormaMaestro* HostedForm::createForm() {
    return new TfrmFormaMaestro(session_, "frmFormaMaestro", "Pelvar");
}

TfrmFormaMaestro* VacationModule::createForm() {
    return new TFrmNmZelvo(session(), DtmNmZelvo, DtmReporte, DtmGnArbol);
}

}  // namespace pelvar
