#include "core/cajas.h"

#include "core/controles.h"
#include "data/formatos.h"

namespace velmora {

CajaTexto::CajaTexto(QWidget* padre) : QLineEdit(padre) {}

CajaTexto::CajaTexto(const QString& texto, QWidget* padre) : QLineEdit(texto, padre) {}

void CajaTexto::setText(const QString& valor) { mostrar_guardado(this, valor); }

QString CajaTexto::text() const { return texto_guardado(this); }

QString texto_en_lineas(const QString& valor)
{
    QString r = valor;
    for (QChar& c : r)
        if (es_caracter_control(c) && c != u'\t' && c != u'\n' && c != u'\r') c = u' ';
    return r;
}

Desplegable::Desplegable(QWidget* padre) : QComboBox(padre) {}

void Desplegable::setEditText(const QString& valor) { mostrar_guardado(this, valor); }

void Desplegable::setCurrentText(const QString& valor)
{
    if (isEditable()) mostrar_guardado(this, valor);
    else QComboBox::setCurrentText(valor);
}

QString Desplegable::currentText() const { return texto_guardado(this); }

} // namespace velmora
