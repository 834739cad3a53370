"""The HTTP and envelope side of a SOAP 1.1 service, for counterparts to build on."""
import http.server
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

ENVELOPE = "http://schemas.xmlsoap.org/soap/envelope/"


def envelope(body):
    return f'<e:Envelope xmlns:e="{ENVELOPE}"><e:Body>{body}</e:Body></e:Envelope>'


def serve(answer, path="/"):
    """answer(action, header elements, body element) gives the XML inside the answer's body, or
    (status, whole text). Whatever it raises, a failed assert included, goes back as a fault."""

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            try:
                request = ET.fromstring(self.rfile.read(int(self.headers["Content-Length"])))
                action = self.headers["SOAPAction"]
                assert action[0] == action[-1] == '"', action
                assert self.path == path, self.path
                assert self.headers["Content-Type"] == "text/xml; charset=utf-8"
                assert request.tag == f"{{{ENVELOPE}}}Envelope", request.tag
                (body,) = request.find(f"{{{ENVELOPE}}}Body")
                reply = answer(action[1:-1], request.findall(f"{{{ENVELOPE}}}Header/*"), body)
            except Exception as error:
                reason = f"<faultstring>{escape(str(error) or repr(error))}</faultstring>"
                reply = 500, envelope(f"<e:Fault><faultcode>e:Client</faultcode>{reason}</e:Fault>")
            status, text = (200, envelope(reply)) if isinstance(reply, str) else reply
            data = text.encode()
            self.send_response(status)
            self.send_header("Content-Type", "text/xml; charset=utf-8")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def log_message(self, *arguments):
            pass

    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler) as server:
        print(f"http://127.0.0.1:{server.server_port}{path}", flush=True)
        server.serve_forever()
