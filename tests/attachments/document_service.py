"""A document-storage service that refuses any request out of its contract.

The file given as argument, when it exists, holds an operation and how it must go wrong: "refuse",
"mute" (no result element) or "die". A file named "externo..." is an outside manager's, and one
named "fuga..." is listed under a path that leaves its folder.
"""
import base64
import itertools
import os
import pathlib
import sys
import uuid
from xml.sax.saxutils import escape

from soap_server import serve

INTERFACE = "Brontel.MTOM.Documentation"
DATA = "http://schemas.datacontract.org/2004/07/MTOMServiceManager"
DETAIL = "EMPRESA KEY CURRENT"
HEADERS = {
    "IsServiceOnline": "",
    "ViewListOfAttachments": "EMPRESA GUID",
    "LoadFileOnNativeStorageLumisca": "EMPRESA TABLA PROGRAMA LLAVE FILE TIPO GUID",
    "GetFileFromNativeStorage": DETAIL,
    "DropFileOnNativeStorage": DETAIL,
    "DropAllFilesOnNativeStorage": DETAIL,
}

trouble = pathlib.Path(sys.argv[1])
numbers = itertools.count(1)
records = {}  # GUID: header number
files = {}  # (company, header number, file number): (listed fields, bytes)


def outcome(text="", code=0):
    return (f'<CODIGO_SALIDA xmlns="{DATA}">{code}</CODIGO_SALIDA>'
            f'<DESCRIPCION_SALIDA xmlns="{DATA}">{escape(text)}</DESCRIPCION_SALIDA>')


def store(header, body):
    (contents,) = body
    assert contents.tag == f"{{{INTERFACE}}}P_ObjectFileSOAP", contents.tag
    assert (header["TABLA"], header["PROGRAMA"], header["LLAVE"]) == ("NM_ZELVO", "VxNmZelvo", "")
    guid, name = header["GUID"], header["FILE"]
    if not guid:
        guid = str(uuid.uuid4())
        records[guid] = str(100 + len(records))
    key = header["EMPRESA"], records[guid], str(next(numbers))
    fields = dict(
        UPL_INTF="S" if name.startswith("externo") else "N",
        ADJ_NOMB="../../" + name if name.startswith("fuga") else name,
        TIP_DOCU=header["TIPO"], ADJ_GUID=guid, COD_EMPR=key[0], RAD_CONT=key[1], ADJ_CONT=key[2])
    files[key] = fields, base64.b64decode(contents.text or "", validate=True)
    return outcome(guid)


def listing(header):
    rows = "".join(
        "<Adjunto>" + "".join(f"<{n}>{escape(v)}</{n}>" for n, v in fields.items()) + "</Adjunto>"
        for key, (fields, _) in files.items()
        if key[:2] == (header["EMPRESA"], records.get(header["GUID"])))
    return outcome(rows and f'<?xml version="1.0" encoding="utf-16"?><Lista>{rows}</Lista>')


def run(operation, header, body):
    if operation == "LoadFileOnNativeStorageLumisca":
        return store(header, body)
    assert len(body) == 0
    if operation == "ViewListOfAttachments":
        return listing(header)
    key = tuple(header.values())
    if operation == "GetFileFromNativeStorage":
        return base64.encodebytes(files[key][1]).decode()
    if operation == "DropFileOnNativeStorage":
        del files[key]
    if operation == "DropAllFilesOnNativeStorage":
        for other in [other for other in files if other[:2] == key[:2]]:
            del files[other]
    return outcome()


def answer(action, header, body):
    operation = body.tag.removeprefix(f"{{{INTERFACE}}}")
    assert action == f"{INTERFACE}/IMTOMServiceManager/{operation}", action
    names = HEADERS[operation].split()
    assert [e.tag for e in header] == [f"{{{INTERFACE}}}{name}" for name in names], "header"

    wrong = trouble.read_text() if trouble.exists() else ""
    if wrong == operation + " die":
        os._exit(1)
    if wrong == operation + " mute":
        return f'<{operation}Response xmlns="{INTERFACE}"/>'
    if wrong == operation + " refuse":
        result = outcome("En mantenimiento", 7)
    else:
        result = run(operation, {n: e.text or "" for n, e in zip(names, header)}, body)
    return (f'<{operation}Response xmlns="{INTERFACE}"><{operation}Result>{result}'
            f"</{operation}Result></{operation}Response>")


serve(answer, "/HxMTOMServiceManager.svc")
