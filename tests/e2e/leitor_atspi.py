#!/usr/bin/python3
"""Reads PORTIVA's window over AT-SPI the way a screen reader does.

Signs in through the accessible fields, then opens the settings page and goes
back, VOLTAS times, walking the whole tree without pause for 1.5 s after each
opening (children counted first, fetched by index afterwards, while the window
changes underneath). Checks on the way what a reader relies on: named fields,
the current page selected in the menu.

usage: leitor_atspi.py EMAIL SENHA VOLTAS
Exit 0 when every round was read; the caller checks that the app still runs.
"""
import sys
import time

import pyatspi

sys.dont_write_bytecode = True  # nothing written into the source tree
from arvore_atspi import aplicacao, esperar, falhar, nomeado


def andar(no, profundidade=0):
    """One pass over the tree; returns how many nodes it read."""
    try:
        _ = (no.name, no.getRoleName(), no.getState())
        n = no.childCount
    except Exception:
        return 0
    lidos = 1
    for i in range(min(n, 500)):
        try:
            filho = no.getChildAtIndex(i)
        except Exception:
            continue
        if filho is not None and profundidade < 80:
            lidos += andar(filho, profundidade + 1)
    return lidos


def pressionar(no):
    acoes = no.queryAction()
    for i in range(acoes.nActions):
        if acoes.getName(i) == "Press":
            acoes.doAction(i)
            return
    falhar("sem ação Press: " + no.name)


def main():
    email, senha, voltas = sys.argv[1], sys.argv[2], int(sys.argv[3])
    app = aplicacao(30)
    if app is None:
        falhar("a aplicação não apareceu no barramento de acessibilidade")

    # The fields are named by their labels.
    campo_email = esperar(app, nomeado("E-mail", "text", "entry"), "campo E-mail")
    campo_senha = esperar(app, nomeado("Senha", "password text", "text", "entry"), "campo Senha")
    campo_email.queryEditableText().setTextContents(email)
    campo_senha.queryEditableText().setTextContents(senha)
    pressionar(esperar(app, nomeado("Entrar", "push button"), "botão Entrar"))

    painel = esperar(app, nomeado("Painel", "page tab"), "item Painel do menu", 30)
    if not painel.getState().contains(pyatspi.STATE_SELECTED):
        falhar("o item da página atual não está selecionado")

    lidos = 0
    for volta in range(voltas):
        pressionar(esperar(app, nomeado("Configurações", "page tab"), "item Configurações"))
        inicio = time.time()
        while time.time() - inicio < 1.5:
            lidos += andar(app)
        pressionar(esperar(app, nomeado("Voltar", "push button"), "botão Voltar"))
        time.sleep(0.2)
    print("leitor: %d voltas, %d nós lidos" % (voltas, lidos), flush=True)
    return 0


sys.exit(main())
