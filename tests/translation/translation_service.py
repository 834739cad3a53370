"""The translation service. Language 3 is English; 4 fails, 5 is late, 6 and 7 answer nonsense."""
import json
import time
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

from soap_server import serve

SERVICE = "http://tempuri.org/"
CONTRACT = "http://schemas.datacontract.org/2004/07/Lumisca.Qintl.Common"


def section(pairs):
    return {"traducciones": [{"original": a, "traducido": b} for a, b in pairs.items()]}


ENGLISH = json.dumps({
    "texto": section({
        "&Archivo": "&File", "Copiar Registro": "Copy Record", "Causación": "Accrual", "Regreso": "Return",
        "Información Adicional": "More", "Pendien&te": "&Pending", "Nombres": "Given names",
        "Compensación en Dinero": "Cash Compensation", "Venta de Vacaciones": "Vacation Sale"}),
    "campo": section({"COD_EMPL": "Employee ID"}),
})


def answer(action, header, body):
    operation = body.tag.removeprefix(f"{{{SERVICE}}}")
    assert action == f"{SERVICE}IVxWsQintl/{operation}", action
    if operation == "GetEspecificactionByLenguage":
        assert [part.tag for part in body] == [f"{{{SERVICE}}}LangId", f"{{{SERVICE}}}ProgramId"]
        language, program = (part.text for part in body)
        assert program == "VxNmZelvo", program
        if language == "5":
            time.sleep(20)
        text = escape(ENGLISH[:40] if language == "6" else ENGLISH)
        members = "" if language == "7" else (
            f'<{operation}Result xmlns:a="{CONTRACT}"><a:Especification>{text}</a:Especification>'
            f'<a:ExitCode>{9 if language == "4" else 0}</a:ExitCode></{operation}Result>')
    else:
        items = "".join(ET.tostring(item, encoding="unicode") for item in reversed(body[0]))
        members = (f"<{operation}Result>7</{operation}Result><pDataOUT>{items}</pDataOUT>"
                   f"<pStError>{operation}</pStError>")
    return f'<{operation}Response xmlns="{SERVICE}">{members}</{operation}Response>'


serve(answer, "/HxVxWsQintl.svc/soap")
