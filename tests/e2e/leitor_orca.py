#!/usr/bin/python3
"""Uses PORTIVA the way a blind user does while Orca speaks, and waits at each
step for what Orca must say (its speech lands in FALA, one utterance a line).

Keys go through the X server (xdotool), so Orca hears them as a user's; the
settings tab is reached and activated through AT-SPI (focus, then its action),
as a reader's own commands do.

usage: leitor_orca.py FALA EMAIL SENHA SENHA_ERRADA
Exit 0 when every step was heard; a failing step says which and the caller
prints the transcript.
"""
import subprocess
import sys
import time

import pyatspi

sys.dont_write_bytecode = True  # nothing written into the source tree
import arvore_atspi
from arvore_atspi import aplicacao, esperar, estado, falhar, nomeado


arvore_atspi.nome = "leitor_orca"
FALA = sys.argv[1]


def fala():
    try:
        with open(FALA, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def marcar(texto):
    # A line of the transcript that says where the steps are (read after a failure).
    with open(FALA, "a", encoding="utf-8") as f:
        f.write("== " + texto + "\n")


def ouvir(condicao, oque, prazo=20):
    """Waits until the speech after the last mark satisfies `condicao`."""
    fim = time.time() + prazo
    while time.time() < fim:
        texto = fala()
        trecho = texto[texto.rfind("\n== ") + 1:]
        if condicao(trecho):
            return
        time.sleep(0.1)
    falhar("não foi falado: " + oque)


def contem(*partes):
    return lambda t: all(p in t for p in partes)


def xdo(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=30).stdout.strip()


def focado(no, oque, prazo=10):
    fim = time.time() + prazo
    while time.time() < fim:
        if estado(no, pyatspi.STATE_FOCUSED):
            return
        time.sleep(0.05)
    falhar("sem foco: " + oque)


def agir(no, *nomes):
    acoes = no.queryAction()
    for nome in nomes:
        for i in range(acoes.nActions):
            if acoes.getName(i) == nome:
                acoes.doAction(i)
                return
    falhar("sem ação %s: %s" % ("/".join(nomes), no.name))


def main():
    email, senha, errada = sys.argv[2], sys.argv[3], sys.argv[4]
    app = aplicacao(30)
    if app is None:
        falhar("a aplicação não apareceu no barramento de acessibilidade")
    campo_email = esperar(app, nomeado("E-mail", "text", "entry"), "campo E-mail")
    janela = xdo("search", "--onlyvisible", "--name", "^PORTIVA$").split("\n")[0]
    if not janela:
        falhar("sem janela PORTIVA visível")
    xdo("windowfocus", "--sync", janela)
    focado(campo_email, "o campo E-mail ao abrir")
    ouvir(contem("E-mail"), "o campo E-mail ao abrir")
    campo_senha = esperar(app, nomeado("Senha", "password text"), "campo Senha")

    marcar("enviar vazio")
    xdo("key", "Tab")
    focado(campo_senha, "o campo Senha")
    xdo("key", "Return")
    ouvir(contem("Informe seu e-mail", "Informe sua senha"), "os erros dos campos")

    marcar("senha errada")
    xdo("type", "--delay", "20", email)
    xdo("key", "Tab")
    focado(campo_senha, "o campo Senha de novo")
    ouvir(contem("Senha"), "o campo Senha de novo")
    xdo("type", "--delay", "120", errada)
    xdo("key", "Return")
    ouvir(contem("E-mail ou senha incorretos."), "o aviso de senha errada")

    marcar("entrar")
    # The focus is back in the password after the failure.
    xdo("key", "ctrl+a")
    xdo("type", "--delay", "120", senha)
    xdo("key", "Return")
    esperar(app, nomeado("Painel", "page tab"), "o menu depois de entrar", 30)
    # The focus lands on the page shown: the reader says where the user is.
    ouvir(contem("Painel"), "a página aberta depois de entrar")

    marcar("aviso ao vivo")
    ouvir(lambda t: any("notification " + p in t for p in ("Entrada, ", "Saída, ", "Acesso negado, ")),
          "um aviso de acesso ao vivo", 30)

    marcar("aba sistema")
    agir(esperar(app, nomeado("Configurações", "page tab"), "item Configurações"), "Press")
    aba = esperar(app, nomeado("Sistema", "page tab"), "aba Sistema")
    aba.queryComponent().grabFocus()
    ouvir(contem("Sistema page tab"), "a aba Sistema anunciada como aba")
    # The toggle a reader's action (and UI Automation's Toggle) sends: the tab must switch.
    agir(aba, "Toggle", "Press")
    botao = esperar(app, nomeado("Salvar alterações", "push button"), "a aba Sistema aberta")
    if not estado(aba, pyatspi.STATE_SELECTED):
        falhar("a aba Sistema aberta não está selecionada")

    marcar("lista")
    # A drop-down is heard by its label, not only by its value.
    lista = esperar(app, lambda n: n.getRoleName() == "combo box" and estado(n, pyatspi.STATE_SHOWING),
                    "a lista do período")
    for _ in range(20):  # Tab from the tab row to it, as a user goes
        if estado(lista, pyatspi.STATE_FOCUSED):
            break
        xdo("key", "Tab")
        time.sleep(0.15)
    focado(lista, "a lista do período")
    ouvir(contem("Período padrão dos relatórios"), "a lista pelo rótulo")

    marcar("salvar")
    agir(botao, "Press")
    ouvir(contem("Preferências salvas."), "a confirmação do salvamento")
    print("leitor_orca: tudo falado", flush=True)
    return 0


sys.exit(main())
