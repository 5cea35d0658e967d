"""What the screen-reader scripts share: finding PORTIVA on the AT-SPI bus and
walking its accessible tree, the way a reader does (children counted first,
fetched by index afterwards, while the window may change underneath).

Lives beside the scripts: Python finds it from the script's own folder,
whatever folder the test runs in.
"""
import sys
import time

import pyatspi

# How a failure is signed (each script sets its own name).
nome = "leitor"


def falhar(texto):
    print(nome + ": " + texto, flush=True)
    sys.exit(1)


def aplicacao(prazo):
    fim = time.time() + prazo
    while time.time() < fim:
        mesa = pyatspi.Registry.getDesktop(0)
        for i in range(mesa.childCount):
            try:
                a = mesa.getChildAtIndex(i)
                if a is not None and (a.name or "").upper() == "PORTIVA":
                    return a
            except Exception:
                pass
        time.sleep(0.2)
    return None


def achar(no, condicao, profundidade=0):
    try:
        if condicao(no):
            return no
        n = no.childCount
    except Exception:
        return None
    for i in range(n):
        try:
            filho = no.getChildAtIndex(i)
        except Exception:
            continue
        if filho is not None and profundidade < 80:
            r = achar(filho, condicao, profundidade + 1)
            if r is not None:
                return r
    return None


def esperar(app, condicao, oque, prazo=20):
    fim = time.time() + prazo
    while time.time() < fim:
        r = achar(app, condicao)
        if r is not None:
            return r
        time.sleep(0.2)
    falhar("não apareceu: " + oque)


def estado(no, s):
    try:
        return no.getState().contains(s)
    except Exception:
        return False


def nomeado(nome_, *papeis):
    return lambda n: n.name == nome_ and n.getRoleName() in papeis and estado(n, pyatspi.STATE_SHOWING)
