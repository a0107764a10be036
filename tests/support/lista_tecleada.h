#pragma once
// A text typed over what an editable drop-down list shows, the box then left as the
// user leaves it: Enter, Tab, or the screen's own button pressed next (its click takes
// the focus). The rows of every screen's test of a typed entry.

#include "support/pulsar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include <string>
#include <vector>

namespace velmora::prueba {

enum class Salida { Enter, Tab, Boton };

inline const char* nombre_salida(Salida s)
{
    switch (s) {
    case Salida::Enter: return "typed, then Enter";
    case Salida::Tab: return "typed, then Tab";
    case Salida::Boton: return "typed, then the screen's button";
    }
    return "";
}

inline const std::vector<Salida>& salidas()
{
    static const std::vector<Salida> todas = {Salida::Enter, Salida::Tab, Salida::Boton};
    return todas;
}

// One row of a screen's table: how the box is left, and whether the text typed shows
// an entry of the list or none.
struct Tecleo {
    Salida salida;
    bool conocida;
    std::string nombre;
};

inline std::vector<Tecleo> tecleos()
{
    std::vector<Tecleo> r;
    for (const Salida s : salidas()) {
        r.push_back({s, true, nombre_salida(s)});
        r.push_back({s, false, std::string(nombre_salida(s)) + ", a text of no entry"});
    }
    return r;
}

// Types `texto` over the box's whole text and leaves the box by `salida`.
inline bool teclear_en_lista(QComboBox* lista, const QString& texto, Salida salida)
{
    if (!pulsar(lista) || !lista->lineEdit()) return false;
    lista->lineEdit()->selectAll();
    if (!escribir(lista, texto)) return false;
    switch (salida) {
    case Salida::Enter: return tecla(lista, Qt::Key_Return);
    case Salida::Tab: return tecla(lista, Qt::Key_Tab);
    case Salida::Boton: return true;
    }
    return false;
}

// The item of `lista` whose data is `id`, chosen from its open list as the user does.
inline bool escoger_dato(QComboBox* lista, qint64 id)
{
    const int i = lista->findData(id);
    return i >= 0 && escoger(lista, i);
}

} // namespace velmora::prueba
