#pragma once
// Waiting for an outside program (the word processor converting a document) without
// freezing the windows.

#include <QString>
#include <QStringList>

class QWidget;

namespace velmora {

struct FinPrograma {
    enum Estado { Terminado, NoArranca, FueraDeTiempo };
    Estado estado = NoArranca;
    int codigo = -1; // Terminado: the exit code (-1 when it crashed)
};

// Runs `programa` and waits for its end under the loading window (`titulo`), with
// `pantalla` (may be null) waiting disabled: the windows repaint and the bar moves,
// but no user input reaches a handler: what the user clicks or types meanwhile is
// dropped when the wait ends, not delivered then. A program still running after
// `limite_ms` is stopped together with every process it started.
FinPrograma ejecutar_esperando(const QString& programa, const QStringList& argumentos, int limite_ms, QWidget* pantalla,
                               const QString& titulo = QString());

} // namespace velmora
