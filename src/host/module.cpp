#include "host/module.h"

#include "platform/core/error.h"

namespace pelvar {

HostedForm::HostedForm(const HostParameters& parameters) {
    parameters.storeIn(session_);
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
