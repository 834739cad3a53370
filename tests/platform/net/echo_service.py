"""Echo answers with its request. Describe lists what arrived. Say answers with the text given."""
import time
import xml.etree.ElementTree as ET

from soap_server import serve


def answer(action, header, body):
    if action == "urn:echo/Say":
        if body[0].text == "0":
            time.sleep(60)
        return int(body[0].text), body[1].text or ""
    if action == "urn:echo/Describe":
        tags = [element.tag for root in header + [body] for element in root.iter()]
        return f"<Response><Text>{' '.join(tags)}</Text></Response>"
    assert action == "urn:echo/Echo", action
    return ET.tostring(body, encoding="unicode")


serve(answer)
