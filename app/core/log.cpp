/*
 * Defines the categories declared in log.h; Qt filter rules match the quoted names, so
 * "portiva.api.debug=false" silences debug lines of one area.
 */
#include "core/log.h"

Q_LOGGING_CATEGORY(logApi, "portiva.api")
Q_LOGGING_CATEGORY(logSessao, "portiva.sessao")
Q_LOGGING_CATEGORY(logPainel, "portiva.painel")
Q_LOGGING_CATEGORY(logAnalise, "portiva.analise")
Q_LOGGING_CATEGORY(logArquivos, "portiva.arquivos")
Q_LOGGING_CATEGORY(logRelatorios, "portiva.relatorios")
Q_LOGGING_CATEGORY(logAssistente, "portiva.assistente")
Q_LOGGING_CATEGORY(logPessoas, "portiva.pessoas")
Q_LOGGING_CATEGORY(logConfig, "portiva.config")
