/*
 * Writes the file first and announces it second, so an exception from the save leaves no success
 * notice behind.
 */
#include "widgets/entrega_csv.h"

#include "core/salvar_arquivo.h"
#include "widgets/barra_mensagens.h"
#include "widgets/tema.h"
#include "models/texto.h"

#include <QPointer>

namespace portiva {

void entregarCsv(QWidget* contexto, const QString& conteudo, const QString& nome) {
    // Null without a context, and null again if the bar is destroyed meanwhile: the file is still
    // written, only the notice is dropped.
    QPointer<BarraMensagens> barra = contexto ? &BarraMensagens::de(contexto) : nullptr;
    const QString caminho = salvarCsvNosDownloads(nome, conteudo);
    if (!barra) return;
    Mensagem m;
    m.texto = isolado(nome) + QStringLiteral(" salvo na pasta Downloads.");
    m.icone = QStringLiteral("check_circle_rounded");
    m.corIcone = QColor::fromRgba(cores::verde);
    m.acao = QStringLiteral("Abrir pasta");
    m.aoAcionar = [caminho] { mostrarNaPasta(caminho); };
    m.duracaoMs = 0;
    barra->mostrar(std::move(m));
}

}  // namespace portiva
