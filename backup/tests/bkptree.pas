{ Reads the selection stream "Tree" of a backup job with the Free Pascal runtime, an
  independent implementation of the component-stream encoding:
    bkptree <stream>
  prints every node depth first: its published properties as "<place> TDataNode.<name>=<value>",
  then "<place> CheckedFiles=" and "<place> DeletedFolders=" with the entries joined with "|".
  The place of a node is its index in the list, then in its parent's children: "0", "0.1". }
program bkptree;
{$mode objfpc}{$H+}
uses Classes, SysUtils, streampeer;

type
  TNodeCategory = (ncNone, ncConfiguration, ncDocuments, ncImages, ncDataBases, ncVariables,
    ncPhrasebook, ncFormulary, ncAudit);

  TDataNode = class(TComponent)
  private
    FChecked: Boolean;
    FPath, FTypeName, FDisplayName: string;
    FStateIndex, FImageIndex, FSelectedIndex, FKind: Integer;
    FCategory: TNodeCategory;
    FChildren: TList;
    FCheckedFiles, FDeletedFolders: TStringList;
    function GetIsFile: Boolean;
    procedure SetIsFile(Value: Boolean);
    function GetIsFolder: Boolean;
    procedure SetIsFolder(Value: Boolean);
    procedure ReadNodes(Reader: TReader);
    procedure WriteNodes(Writer: TWriter);
    procedure ReadCheckedFiles(Reader: TReader);
    procedure ReadDeletedFolders(Reader: TReader);
    procedure WriteNothing(Writer: TWriter);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property Checked: Boolean read FChecked write FChecked default True;
    property Path: string read FPath write FPath;
    property StateIndex: Integer read FStateIndex write FStateIndex default 2;
    property ImageIndex: Integer read FImageIndex write FImageIndex;
    property SelectedIndex: Integer read FSelectedIndex write FSelectedIndex;
    property Category: TNodeCategory read FCategory write FCategory default ncNone;
    property TypeName: string read FTypeName write FTypeName;
    property DisplayName: string read FDisplayName write FDisplayName;
    property IsFile: Boolean read GetIsFile write SetIsFile;
    property IsFolder: Boolean read GetIsFolder write SetIsFolder;
  end;

constructor TDataNode.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FChecked := True;
  FStateIndex := 2;
  FChildren := TList.Create;
  FCheckedFiles := TStringList.Create;
  FDeletedFolders := TStringList.Create;
end;

destructor TDataNode.Destroy;
begin
  FChildren.Free;
  FCheckedFiles.Free;
  FDeletedFolders.Free;
  inherited Destroy;
end;

function TDataNode.GetIsFile: Boolean; begin Result := FKind = 1; end;
function TDataNode.GetIsFolder: Boolean; begin Result := FKind = 2; end;

procedure TDataNode.SetIsFile(Value: Boolean);
begin
  if Value then FKind := 1 else FKind := 0;
end;

procedure TDataNode.SetIsFolder(Value: Boolean);
begin
  if Value then FKind := 2 else FKind := 0;
end;

procedure TDataNode.ReadNodes(Reader: TReader);
begin
  Reader.ReadListBegin;
  while not Reader.EndOfList do
    FChildren.Add(Reader.ReadComponent(nil));
  Reader.ReadListEnd;
end;

procedure TDataNode.WriteNodes(Writer: TWriter);
begin
end;

procedure TDataNode.ReadCheckedFiles(Reader: TReader);
begin
  ReadStrings(Reader, FCheckedFiles);
end;

procedure TDataNode.ReadDeletedFolders(Reader: TReader);
begin
  ReadStrings(Reader, FDeletedFolders);
end;

procedure TDataNode.WriteNothing(Writer: TWriter);
begin
end;

procedure TDataNode.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('DataNodes', @ReadNodes, @WriteNodes, False);
  Filer.DefineProperty('CheckedFiles', @ReadCheckedFiles, @WriteNothing, False);
  Filer.DefineProperty('DeletedFolders', @ReadDeletedFolders, @WriteNothing, False);
end;

procedure DumpNode(const Place: string; Node: TDataNode);
var
  I: Integer;
begin
  DumpProperties(Place + ' ', Node);
  WriteLn(Place, ' CheckedFiles=', JoinLines(Node.FCheckedFiles));
  WriteLn(Place, ' DeletedFolders=', JoinLines(Node.FDeletedFolders));
  for I := 0 to Node.FChildren.Count - 1 do
    DumpNode(Place + '.' + IntToStr(I), TDataNode(Node.FChildren[I]));
end;

procedure DumpTop(Index: Integer; Component: TComponent);
begin
  DumpNode(IntToStr(Index), Component as TDataNode);
  Component.Free;
end;

begin
  RegisterClasses([TDataNode]);
  if ParamCount = 1 then
    ReadComponentList(ParamStr(1), @DumpTop)
  else
    Halt(2);
end.
