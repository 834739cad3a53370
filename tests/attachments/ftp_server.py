"""Serves a folder by FTP to "nomina", and only over TLS when given a certificate and its key.

While the folder holds a file named "die", a transfer kills the server; while it holds one named
"cut", the server drops the transfer's connection and goes on; while it holds one named "stall", an
upload that has begun, to a file whose name starts with one of its lines, receives nothing more.
"""
import logging
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import ThreadedFTPServer

root, password, *identity = sys.argv[1:]


def troubled(base):
    class Transfer(base):
        def trouble(self):
            if self.get_transmitted_bytes() == 0:
                return False
            if os.path.exists(os.path.join(root, "die")):
                os._exit(1)
            if os.path.exists(os.path.join(root, "cut")):
                self.close()
                return True
            return False

        def stalled(self):
            try:
                with open(os.path.join(root, "stall")) as stall:
                    starts = stall.read().split()
            except FileNotFoundError:
                return False
            name = os.path.basename(self.file_obj.name)
            return self.get_transmitted_bytes() > 0 and any(map(name.startswith, starts))

        def recv(self, size):
            while self.stalled():
                time.sleep(0.05)  # each connection has a thread of its own
            return b"" if self.trouble() else super().recv(size)

        def send(self, data):
            return 0 if self.trouble() else super().send(data)

    return Transfer


if identity:
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

    class EarlyTls(TLS_DTPHandler):
        """Lets the client secure a data connection before it names the transfer, as libcurl does:
        pyftpdlib would take its first bytes for a closed connection."""

        def readable(self):
            if self._ssl_accepting:
                return True
            if self._ssl_established and not self._initialized:
                return False
            return super().readable()

    class Handler(TLS_FTPHandler):
        certfile, keyfile = identity
        tls_control_required = True
        tls_data_required = True
        dtp_handler = troubled(EarlyTls)
else:
    class Handler(FTPHandler):
        dtp_handler = troubled(DTPHandler)

Handler.authorizer = DummyAuthorizer()
Handler.use_sendfile = False
Handler.auth_failed_timeout = 0

logging.basicConfig(level=logging.ERROR)
Handler.authorizer.add_user("nomina", password, root, perm="elrdwf")
server = ThreadedFTPServer(("127.0.0.1", 0), Handler)
print("ftp://%s:%d" % server.address, flush=True)
server.serve_forever()
