#pragma once

// Benchmark and test aid: with PORTIVA_AUTOMACAO=<file>, lines of
// "<name> <wall-clock microseconds>" for the start-up steps and the first
// painted frames. Without it every call returns at once.
namespace portiva::marcas {

bool ativas();
// A start-up step ("inicio:<etapa>"), kept in memory until the next `gravar`.
void etapa(const char* nome);
// Appends the kept steps and "<nome> <now>" to the file.
void gravar(const char* nome);

}  // namespace portiva::marcas
