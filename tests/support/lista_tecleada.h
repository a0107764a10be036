#pragma once
// A text typed over what an editable drop-down list shows, the box then left as the
// user leaves it: Enter, Tab, or the screen's own button pressed next (its click takes
// the focus). The rows of every screen's test of a typed entry.

#include "support/filas.h"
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

// What a row types: an entry's text as its list shows it; for a property box the
// address of two properties, one withdrawn (casas_gemelas), typed as the list shows it
// or in another case; for a client box an entry's text in another case; or a text of no
// entry.
enum class Texto { Entrada, Gemela, GemelaOtroCaso, OtroCaso, Ninguna };

// One row of a screen's table: how the box is left, and what is typed.
struct Tecleo {
    Salida salida;
    Texto texto;
    bool conocida; // the text names an entry of the list
    std::string nombre;
};

// The rows of a property box's table, or with `de_clientes` of a client box's.
inline std::vector<Tecleo> tecleos(bool de_clientes = false)
{
    std::vector<Tecleo> r;
    for (const Salida s : salidas()) {
        const std::string n = nombre_salida(s);
        r.push_back({s, Texto::Entrada, true, n});
        if (de_clientes) {
            r.push_back({s, Texto::OtroCaso, true, n + ", an entry in another case"});
        } else {
            r.push_back({s, Texto::Gemela, true, n + ", an address a withdrawn property shares"});
            r.push_back({s, Texto::GemelaOtroCaso, true, n + ", that address in another case"});
        }
        r.push_back({s, Texto::Ninguna, false, n + ", a text of no entry"});
    }
    return r;
}

// The address of casas_gemelas, as stored and as a row types it in another case.
inline const QString DIRECCION_GEMELA = QStringLiteral("AAF Calle Rio");

// Two properties of one address: a withdrawn one first (the lower id: the first row of
// that address) and an active one, the only one a list of properties offers. The
// active one's id.
inline qint64 casas_gemelas()
{
    nueva_casa({{"referencia", "R5"}, {"direccion_casa", DIRECCION_GEMELA}, {"estado", "Borrado"}});
    return nueva_casa({{"referencia", "R9"}, {"direccion_casa", DIRECCION_GEMELA}});
}

// The text row `t` types, `entrada` being the entry the screen's table types.
inline QString texto_tecleado(const Tecleo& t, const QString& entrada,
                              const QString& ninguna = QStringLiteral("Calle Ninguna 1"))
{
    switch (t.texto) {
    case Texto::Entrada: return entrada;
    case Texto::Gemela: return DIRECCION_GEMELA;
    case Texto::GemelaOtroCaso: return DIRECCION_GEMELA.toLower();
    case Texto::OtroCaso: return entrada.toLower();
    case Texto::Ninguna: return ninguna;
    }
    return {};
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
