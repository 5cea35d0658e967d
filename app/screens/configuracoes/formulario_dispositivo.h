#pragma once

#include "core/config_service.h"
#include "models/configuracoes.h"
#include "widgets/moldura_formulario.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;

namespace portiva {

class Folha;

// The add-device form inside its bottom sheet. A creation closes the sheet
// with true and leaves the device and its token in `saida`.
class FormularioDispositivo : public MolduraFormulario {
    Q_OBJECT
public:
    using Saida = std::shared_ptr<std::optional<ResultadoToken>>;
    FormularioDispositivo(Folha& folha, ConfigService servico, std::vector<OpcaoValor> tipos, Saida saida);

    QString tipo() const { return tipo_; }
    bool ocupado() const { return enviando(); }

    QCoro::Task<> criar();

    static inline const QString kSemNome = QStringLiteral("Informe o nome do dispositivo (até 150 caracteres).");

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<Folha> folha_;
    ConfigService servico_;
    Saida saida_;
    QString tipo_;
    QLineEdit* nome_;
    QLineEdit* local_;
    QComboBox* tipos_;
};

}  // namespace portiva
