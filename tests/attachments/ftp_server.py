"""Serves a folder by FTP to "nomina". While it holds a file named "die", a transfer kills it."""
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

root, password = sys.argv[1:]


class Transfer(DTPHandler):
    def die_if_asked(self):
        if self.get_transmitted_bytes() > 0 and os.path.exists(os.path.join(root, "die")):
            os._exit(1)

    def recv(self, size):
        self.die_if_asked()
        return super().recv(size)

    def send(self, data):
        self.die_if_asked()
        return super().send(data)


class Handler(FTPHandler):
    authorizer = DummyAuthorizer()
    dtp_handler = Transfer
    use_sendfile = False
    auth_failed_timeout = 0


logging.basicConfig(level=logging.ERROR)
Handler.authorizer.add_user("nomina", password, root, perm="elrdw")
server = FTPServer(("127.0.0.1", 0), Handler)
print("ftp://%s:%d" % server.address, flush=True)
server.serve_forever()
