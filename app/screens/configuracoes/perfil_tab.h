#pragma once

#include "screens/configuracoes/aba_configuracao.h"
#include "screens/configuracoes/abas_config.h"
#include "screens/configuracoes/foto_perfil.h"
#include "widgets/page_list.h"

#include <QCoroTask>
#include <QPointer>

class QLineEdit;
class QVBoxLayout;

namespace portiva {

class AppCard;
class AppController;
class AvisoFormulario;
class BotaoEnviar;
class BotaoPintado;
class CampoDecorado;
class Rotulo;
class Rotulo;
class UserAvatar;

// One read-only line of the account card: icon, label and value; hidden
// while the value is empty.
class LinhaConta : public QWidget {
    Q_OBJECT
public:
    LinhaConta(const QString& icone, const QString& rotulo, QWidget* parent = nullptr);
    void setValor(const QString& valor);
    QString valor() const;

private:
    Rotulo* valor_;
};

// The profile tab: name, e-mail and role of the signed-in user, the profile
// photo, and the read-only data of the account and the company. Empty while
// there is no user.
class PerfilTab : public PageList, public AbaConfiguracao {
    Q_OBJECT
public:
    explicit PerfilTab(AppController& app, QWidget* parent = nullptr);

    // The e-mail field differs from the stored one (trimmed, any case).
    bool emailMudou() const;
    static bool emailValido(const QString& email);

    bool salvando() const { return salvando_; }
    bool enviandoFoto() const { return enviandoFoto_; }
    QString erro() const;
    QString sucesso() const;

    QCoro::Task<> salvar();
    QCoro::Task<> trocarFoto();

    static inline const QString kNomeInvalido = QStringLiteral("Informe um nome válido (até 150 caracteres).");
    static inline const QString kEmailInvalido = QStringLiteral("Informe um e-mail válido.");
    static inline const QString kCargoLongo = QStringLiteral("O cargo pode ter no máximo 100 caracteres.");
    static inline const QString kSenhaParaEmail = QStringLiteral("Para alterar o e-mail, informe sua senha atual.");
    static inline const QString kImagemInvalida =
        QStringLiteral("Não foi possível abrir esta imagem. Escolha uma foto JPG ou PNG.");

    static constexpr int kMaxNome = 150, kMaxEmail = 150, kMaxCargo = 100;

private:
    void acompanharUsuario();
    void mostrarAvisos(const QString& erro, const QString& sucesso);
    void setSalvando(bool salvando);
    void setEnviandoFoto(bool enviando);
    QString validar() const;

    QPointer<AppController> app_;
    AppCard* pessoais_;
    AppCard* conta_;
    UserAvatar* avatar_;
    QWidget* veu_;
    Rotulo* nomeTopo_;
    Rotulo* emailTopo_;
    BotaoPintado* alterarFoto_;
    QLineEdit* nome_;
    QLineEdit* email_;
    QLineEdit* cargo_;
    QLineEdit* instituicao_;
    QLineEdit* senha_;
    CampoDecorado* campoSenha_;
    QVBoxLayout* avisos_;
    AvisoFormulario* erro_ = nullptr;
    AvisoFormulario* sucesso_ = nullptr;
    BotaoEnviar* salvar_;
    LinhaConta* perfil_;
    LinhaConta* telefone_;
    LinhaConta* matricula_;
    LinhaConta* localidade_;
    LinhaConta* horario_;
    bool salvando_ = false;
    bool enviandoFoto_ = false;
};

}  // namespace portiva
